/*
 * Opens the skin zip embedded as a resource in the test executable and checks its contents. The
 * checks cover the raw text quirks of the layout files, the font table, the window and tab tree of
 * each layout, and every named control against a table of expected position, size and attributes.
 * They also cover each picture reference against the bitmap it names, and the agreement text's
 * sections. SetUpTestSuite attaches the package once for the suite, and each test's SetUp fails at
 * once if that did not work. Builder functions compose the expected attributes from shared pieces
 * such as four-state picture strips.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/resource_ids.h"
#include "uifw/image_description.h"
#include "uifw/markup_reader.h"
#include "uifw/zip_package.h"

namespace {

using uifw::MarkupElement;

// An attribute the table expects: a value, or std::nullopt for "must be absent".
using Attributes = std::vector<std::pair<std::string, std::optional<std::string>>>;

// x and y are checked as pos "x,y,0,0". Only the listed attributes are checked; any others a
// control carries are ignored.
struct ExpectedControl {
    std::string name;
    std::string tag;
    int x, y, width, height;
    Attributes attributes;
};

// Takes left by value and appends right in order; a key in both lists stays twice and is checked
// twice.
Attributes operator+(Attributes left, const Attributes& right) {
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

// Example: Cell("mini.bmp", 0, 15, 19, 30) gives file='image\mini.bmp' source='0,15,19,30', the
// form ParseImageDescription reads.
std::string Cell(const std::string& picture, int left, int top, int right, int bottom) {
    return "file='image\\" + picture + "' source='" + std::to_string(left) + "," + std::to_string(top) +
           "," + std::to_string(right) + "," + std::to_string(bottom) + "'";
}

// The four state cells of a vertical strip.
Attributes Strip(const std::string& picture, int width, int height,
                 const char* third = "pushedimage") {
    // State i takes rows i*height to (i+1)*height of one column, so Strip("mini.bmp", 19, 15)
    // gives hotimage 0,15,19,30 and disabledimage 0,45,19,60. edit_path passes focusedimage as the
    // third state.
    Attributes cells;
    const char* states[] = {"normalimage", "hotimage", third, "disabledimage"};
    for (int i = 0; i < 4; ++i) {
        cells.emplace_back(states[i], Cell(picture, 0, i * height, width, (i + 1) * height));
    }
    return cells;
}

Attributes Colours(const char* normal, const char* hot, const char* pushed, const char* disabled) {
    return {{"textcolor", normal}, {"hottextcolor", hot}, {"pushedtextcolor", pushed}, {"disabledtextcolor", disabled}};
}

// Listing every state picture as absent makes a control fail as soon as any such picture is added
// to it.
const Attributes kNoStateImages = {{"normalimage", std::nullopt}, {"hotimage", std::nullopt},
                                   {"pushedimage", std::nullopt}, {"disabledimage", std::nullopt}};

const Attributes kCheckBoxPictures = {{"normalimage", Cell("uncheckbox.bmp", 0, 0, 15, 15)},
                                      {"selectedimage", Cell("checkbox.bmp", 0, 0, 15, 15)}};

// btn_mini and btn_close have the same geometry and strip in all four layouts.
ExpectedControl Mini() { return {"btn_mini", "Button", 552, 6, 19, 15, Strip("mini.bmp", 19, 15)}; }

// An enabled btn_close must carry no enabled attribute; only the disabled one on the installing
// page carries "false".
ExpectedControl Close(bool enabled = true) {
    return {"btn_close", "Button", 581, 6, 19, 15,
            Strip("close.bmp", 19, 15) + Attributes{{"enabled", enabled ? std::nullopt : std::optional<std::string>("false")}}};
}

// Same size, font and pictures on both pages that have it; only y differs, 288 on the home page
// and 314 on the custom page.
ExpectedControl InstallButton(int y) {
    return {"btn_install", "Button", 215, y, 180, 46,
            Attributes{{"font", "18"}, {"text", u8"立即安装"}, {"align", "center"}, {"textcolor", "#FFFFFFFF"}} +
                Strip("install.bmp", 180, 46)};
}

// The three custom-page options share y 285 and the same pictures, and all start selected; they
// differ only in name, x and text.
ExpectedControl OptionBox(const char* name, int x, const char* text) {
    return {name, "Option", x, 285, 15, 15,
            Attributes{{"font", "2"}, {"text", text}, {"selected", "true"}, {"textpadding", "130,0,0,0"},
                       {"textcolor", "#FF000000"}, {"disabledtextcolor", "#FFA7A6AA"}} +
                kCheckBoxPictures};
}

struct ExpectedLayout {
    std::string file;
    std::vector<ExpectedControl> controls;
};

// Each file's list must name all of its named controls, since
// EveryControlSitsWhereItsPageExpectsIt fails on any named control missing from it.
std::vector<ExpectedLayout> ExpectedLayouts() {
    return {
        {"UI_HomePage.xml",
         {Mini(), Close(), InstallButton(288),
          {"btn_protocol_text", "Button", 114, 353, 150, 14,
           Attributes{{"font", "2"}, {"text", u8"《Quxlan苹果桌面版用户协议》"}, {"align", "left"}} +
               Colours("#FF2687FB", "#FF2A6DF1", "#FF2059C4", "#FFC4C4C4") + kNoStateImages},
          {"btn_custom_install", "Button", 513, 354, 75, 16,
           Attributes{{"font", "30"}, {"text", u8"自定义安装＞"}, {"align", "center"}, {"bkcolor", "#FFFFFFFF"}} +
               Colours("#FF333333", "#FF2A6DF1", "#FF2059C4", "#FFC4C4C4")},
          {"btn_checkbox", "Option", 13, 352, 15, 15,
           Attributes{{"font", "2"}, {"text", u8"我已阅读并同意"}, {"selected", "true"}, {"textpadding", "106,0,0,0"},
                      {"textcolor", "#FF333333"}, {"align", "center"}} +
               kCheckBoxPictures},
          {"re_read", "RichEdit", 10, 30, 590, 225,
           {{"bkcolor", "#FFFFFFFF"}, {"vscrollbar", "true"}, {"align", "left"}, {"visible", "false"}}}}},
        {"UI_CustomInstall.xml",
         {Mini(), Close(),
          {"l_site", "Label", 20, 218, 80, 20,
           {{"font", "3"}, {"text", u8"安装位置:"}, {"textcolor", "#FF040404"}, {"disabledtextcolor", "#FFA7A6AA"}}},
          {"l_info", "Label", 140, 218, 400, 20,
           {{"font", "3"}, {"text", ""}, {"textcolor", "#FFFF0000"}, {"disabledtextcolor", "#FFA7A6AA"}}},
          {"edit_path", "Edit", 19, 244, 510, 34,
           Attributes{{"font", "3"}, {"tipvalue", ""}, {"tipvaluecolor", "#00747474"}, {"bkcolor", "#FFFFFFFF"},
                      {"textpadding", "4,3,4,3"}, {"textcolor", "#FFA7A6AA"}, {"disabledtextcolor", "#FFA7A6AA"},
                      {"nativebkcolor", "#FFD9D9D9"}} +
               Strip("input.bmp", 286, 40, "focusedimage")},
          {"btn_browser", "Button", 538, 244, 53, 35,
           Attributes{{"font", "4"}, {"text", u8"浏览…"}, {"align", "center"}} +
               Colours("#FF666666", "#FFFFFFFF", "#FFFFFFFF", "#FFFFFFFF") + Strip("browser.bmp", 53, 35)},
          OptionBox("btn_cb_shortcut", 20, u8"创建桌面快捷方式"),
          OptionBox("btn_cb_Launchbar", 204, u8"添加到快速启动栏"),
          OptionBox("btn_cb_autorun", 382, u8"开机启动服务"),
          InstallButton(314),
          {"btn_return", "Button", 550, 334, 60, 30,
           Attributes{{"font", "16"}, {"text", u8"返回"}} + Colours("#FF707070", "#FFFFFFFF", "#FFFFFFFF", "#FFFFFFFF") +
               Strip("return.bmp", 60, 30)}}},
        {"UI_Installing.xml",
         {Mini(), Close(false),
          {"l_installing", "Label", 24, 318, 150, 20,
           {{"font", "2"}, {"text", u8"正在安装..."}, {"textcolor", "#FF838790"}, {"disabledtextcolor", "#FFA7A6AA"}}},
          {"l_percent", "Label", 553, 318, 30, 20,
           {{"font", "2"}, {"text", "0%"}, {"align", "right"}, {"textcolor", "#FF838790"}}},
          {"l_loading", "Label", 0, 32, 610, 228, {{"bkimage", "image\\loading_pic1.bmp"}}},
          {"p_progress", "Progress", 24, 340, 562, 10,
           {{"bkimage", "image\\progress_bg.bmp"}, {"foreimage", "image\\progress_pr.bmp"}, {"min", "0"},
            {"max", "100"}, {"value", "0"}, {"maxheight", "7"}, {"maxwidth", "200"}}}}},
        {"UI_InstallSuccess.xml",
         {Mini(), Close(),
          {"btn_Open", "Button", 240, 292, 130, 46,
           Attributes{{"font", "18"}, {"text", u8"立即体验"}, {"align", "center"}, {"textcolor", "#FFFFFFFF"}} +
               Strip("invoker.bmp", 130, 46)}}},
    };
}

// Walks depth first, root included; a multimap keeps duplicate names, so a count above one can
// reject them.
void CollectNamed(const MarkupElement& element, std::multimap<std::string, const MarkupElement*>& named) {
    if (const std::string* name = element.Attribute("name")) named.emplace(*name, &element);
    for (const MarkupElement& child : element.children) CollectNamed(child, named);
}

// Returns the attribute count when the name is absent.
std::size_t IndexOf(const MarkupElement& element, const std::string& attributeName) {
    for (std::size_t i = 0; i < element.attributes.size(); ++i) {
        if (element.attributes[i].name == attributeName) return i;
    }
    return element.attributes.size();
}

// All zeros when the entry is missing or not a bitmap.
struct Picture {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
};

class SkinPackage : public ::testing::Test {
protected:
    // Looks up the "ZIP" resource IDR_SKIN_ZIP in simplified Chinese in the executable itself, as
    // a null module means. Any failing step leaves attached_ false. Runs once, before the suite's
    // first test.
    static void SetUpTestSuite() {
        const WORD chinese = MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED);
        HRSRC found = FindResourceExA(nullptr, "ZIP", MAKEINTRESOURCEA(IDR_SKIN_ZIP), chinese);
        HGLOBAL loaded = found != nullptr ? LoadResource(nullptr, found) : nullptr;
        const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
        attached_ = bytes != nullptr && package_.Attach(bytes, SizeofResource(nullptr, found));
    }

    // The ASSERT ends each test before it touches a package that never attached.
    void SetUp() override { ASSERT_TRUE(attached_) << "the skin resource is missing or no zip"; }

    // A missing entry fails the test and yields an empty string.
    static std::string Entry(const std::string& name) {
        std::vector<unsigned char> bytes;
        EXPECT_TRUE(package_.ReadEntry(name, bytes)) << name;
        return std::string(bytes.begin(), bytes.end());
    }

    // On a read failure the expectation is recorded and whatever the reader left in root is still
    // returned.
    static MarkupElement Layout(const std::string& name) {
        const std::string text = Entry(name);
        MarkupElement root;
        std::string error;
        EXPECT_TRUE(uifw::ReadMarkup(text.data(), text.size(), root, error)) << name << ": " << error;
        return root;
    }

    // Requires at least the 54 bytes of the file and info headers and the "BM" signature. Width is
    // read at offset 18, height at 22 and the 16-bit bit count at 28, all little-endian, through
    // memcpy so alignment does not matter.
    static Picture PictureOf(const std::string& path) {
        const std::string bytes = Entry(path);
        Picture picture;
        if (bytes.size() < 54 || bytes.compare(0, 2, "BM") != 0) return picture;
        const auto read32 = [&bytes](std::size_t at) {
            std::int32_t value = 0;
            std::memcpy(&value, bytes.data() + at, 4);
            return value;
        };
        picture.width = read32(18);
        // A negative height, which marks a top-down bitmap, would fail the bounds checks in
        // EveryPictureReferenceResolvesInsideItsPicture.
        picture.height = read32(22);
        picture.bitsPerPixel = static_cast<unsigned char>(bytes[28]) | (static_cast<unsigned char>(bytes[29]) << 8);
        return picture;
    }

    // Shared by every test of the suite and set only in SetUpTestSuite.
    static uifw::CZipPackage package_;
    static bool attached_;
};

uifw::CZipPackage SkinPackage::package_;
bool SkinPackage::attached_ = false;

TEST_F(SkinPackage, LayoutsCarryTheQuirksTheReaderMustAccept) {
    const std::string fonts = Entry("UIFont.xml");
    // Only the font file starts with a byte-order mark; the loop below checks that each layout
    // file starts without one.
    EXPECT_EQ(fonts.compare(0, 3, "\xEF\xBB\xBF"), 0) << "UIFont.xml starts with a byte-order mark";
    for (const char* name : {"UIFont.xml", "UI_HomePage.xml", "UI_CustomInstall.xml", "UI_Installing.xml",
                             "UI_InstallSuccess.xml"}) {
        const std::string text = Entry(name);
        // No blank between the encoding and standalone attributes, in all five files.
        EXPECT_NE(text.find("encoding=\"UTF-8\"standalone=\"yes\""), std::string::npos) << name;
        if (std::string(name) == "UIFont.xml") continue;
        EXPECT_NE(text.compare(0, 3, "\xEF\xBB\xBF"), 0) << name;
        EXPECT_NE(text.find(" = \""), std::string::npos) << name << ": blanks around \"=\"";
        const std::size_t window = text.find("<Window");
        ASSERT_NE(window, std::string::npos) << name;
        // Skips blanks after the first '>' that follows "<Window", so the comment must be the very
        // next thing after the start tag.
        const std::size_t afterStartTag = text.find_first_not_of(" \t\r\n", text.find('>', window) + 1);
        EXPECT_EQ(text.compare(afterStartTag, 4, "<!--"), 0) << name << ": comment right after <Window>";
    }
    const std::string home = Entry("UI_HomePage.xml");
    // The two attributes run together with no blank between them, and the reader must still split
    // them.
    EXPECT_NE(home.find("height=\"15\"textpadding=\"106,0,0,0\""), std::string::npos);
    const std::string custom = Entry("UI_CustomInstall.xml");
    EXPECT_NE(custom.find("height=\"15\"textpadding=\"130,0,0,0\""), std::string::npos);

    std::multimap<std::string, const MarkupElement*> named;
    const MarkupElement root = Layout("UI_HomePage.xml");
    CollectNamed(root, named);
    ASSERT_EQ(named.count("btn_checkbox"), 1u);
    const MarkupElement& checkbox = *named.find("btn_checkbox")->second;
    int texts = 0;
    // Counts both occurrences; the lookup must still yield the checked text.
    for (const auto& attribute : checkbox.attributes) texts += attribute.name == "text" ? 1 : 0;
    EXPECT_EQ(texts, 2) << "btn_checkbox gives its text twice";
    EXPECT_EQ(*checkbox.Attribute("text"), u8"我已阅读并同意");
}

TEST_F(SkinPackage, FontTableHoldsThirtyOneYaHeiFonts) {
    const MarkupElement table = Layout("UIFont.xml");
    // Sizes by id: ids 0 to 11 and 12 to 23 repeat the same twelve sizes, 24 to 28 continue
    // upward, and 29 and 30 are 12 and 13.
    const int sizes[] = {9,  10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 9,  10, 12, 14,
                         16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 35, 36, 44, 12, 13};
    ASSERT_EQ(table.children.size(), 31u);
    for (int id = 0; id < 31; ++id) {
        const MarkupElement& font = table.children[id];
        EXPECT_EQ(font.name, "Font");
        // An absent attribute counts as "false", so flags left out of the markup match an expected
        // false.
        const auto value = [&font](const char* key) {
            const std::string* text = font.Attribute(key);
            return text != nullptr ? *text : std::string("false");
        };
        EXPECT_EQ(value("id"), std::to_string(id));
        EXPECT_EQ(value("name"), "Microsoft YaHei") << id;
        EXPECT_EQ(value("size"), std::to_string(sizes[id])) << id;
        // Example: id 12 is size 9 and bold, id 28 is size 44 and bold, and id 29 is size 12, not
        // bold and underlined.
        EXPECT_EQ(value("bold"), id >= 12 && id <= 28 ? "true" : "false") << id;
        EXPECT_EQ(value("italic"), "false") << id;
        EXPECT_EQ(value("underline"), id >= 29 ? "true" : "false") << id;
    }
}

TEST_F(SkinPackage, EveryLayoutHasItsWindowAndTreeShape) {
    const struct {
        const char* file;
        const char* container;
        const char* background;
    } pages[] = {
        {"UI_CustomInstall.xml", "Container_custom_install", "image\\bg_install_step2.bmp"},
        {"UI_Installing.xml", "Container_installing", "image\\bg_install_step1.bmp"},
        {"UI_InstallSuccess.xml", "Container_install_success", "image\\bg_install_success.bmp"},
    };
    // An ASSERT inside this lambda returns only from the lambda, so the test goes on; hence the
    // children size is checked again after each call.
    const auto checkWindow = [](const MarkupElement& window, const char* file) {
        EXPECT_EQ(window.name, "Window") << file;
        ASSERT_NE(window.Attribute("size"), nullptr) << file;
        EXPECT_EQ(*window.Attribute("size"), "610,390") << file;
        ASSERT_NE(window.Attribute("caption"), nullptr) << file;
        EXPECT_EQ(*window.Attribute("caption"), "0,0,0,270") << file;
        ASSERT_EQ(window.children.size(), 2u) << file;
        EXPECT_EQ(window.children[0].name, "Include") << file;
        ASSERT_NE(window.children[0].Attribute("source"), nullptr) << file;
        EXPECT_EQ(*window.children[0].Attribute("source"), "UIFont.xml") << file;
    };

    const MarkupElement home = Layout("UI_HomePage.xml");
    checkWindow(home, "UI_HomePage.xml");
    ASSERT_EQ(home.children.size(), 2u);
    const MarkupElement& tabs = home.children[1];
    EXPECT_EQ(tabs.name, "TabLayout");
    EXPECT_EQ(*tabs.Attribute("name"), "tab_control");
    const char* slots[] = {"topControl", "Container_custom_install", "Container_installing",
                           "Container_install_success"};
    ASSERT_EQ(tabs.children.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(tabs.children[i].name, "VerticalLayout") << i;
        EXPECT_EQ(*tabs.children[i].Attribute("name"), slots[i]) << i;
        // Only topControl has content in the home markup. The other three slots are empty and
        // carry the container names of the three page files.
        EXPECT_EQ(tabs.children[i].children.empty(), i != 0) << i;
    }
    EXPECT_EQ(*tabs.children[0].Attribute("bkimage"), "image\\bg_install_step1.bmp");
    EXPECT_EQ(*tabs.children[0].Attribute("height"), "390");

    for (const auto& page : pages) {
        const MarkupElement window = Layout(page.file);
        checkWindow(window, page.file);
        // Skips a page whose window check already failed, rather than indexing past its children.
        if (window.children.size() != 2u) continue;
        const MarkupElement& root = window.children[1];
        EXPECT_EQ(root.name, "HorizontalLayout") << page.file;
        EXPECT_EQ(*root.Attribute("name"), "root") << page.file;
        ASSERT_EQ(root.children.size(), 1u) << page.file;
        const MarkupElement& container = root.children[0];
        EXPECT_EQ(container.name, "VerticalLayout") << page.file;
        EXPECT_EQ(*container.Attribute("name"), page.container) << page.file;
        EXPECT_EQ(*container.Attribute("height"), "390") << page.file;
        EXPECT_EQ(*container.Attribute("bkimage"), page.background) << page.file;
    }
}

TEST_F(SkinPackage, EveryControlSitsWhereItsPageExpectsIt) {
    for (const ExpectedLayout& layout : ExpectedLayouts()) {
        const MarkupElement window = Layout(layout.file);
        std::multimap<std::string, const MarkupElement*> named;
        CollectNamed(window, named);
        std::size_t controls = 0;
        for (const auto& entry : named) {
            const std::string& tag = entry.second->name;
            // Named elements whose tag contains "Layout" are not counted, and neither are unnamed
            // ones. An extra named Button therefore fails here even when every listed control
            // matches.
            controls += tag.find("Layout") == std::string::npos ? 1 : 0;
        }
        EXPECT_EQ(controls, layout.controls.size()) << layout.file << ": no control beyond the table";

        for (const ExpectedControl& expected : layout.controls) {
            const std::string where = layout.file + " " + expected.name;
            ASSERT_EQ(named.count(expected.name), 1u) << where;
            const MarkupElement& control = *named.find(expected.name)->second;
            EXPECT_EQ(control.name, expected.tag) << where;
            ASSERT_NE(control.Attribute("float"), nullptr) << where;
            EXPECT_EQ(*control.Attribute("float"), "true") << where;
            // Example: btn_install on the home page must read pos "215,288,0,0", width "180" and
            // height "46".
            const std::string pos = std::to_string(expected.x) + "," + std::to_string(expected.y) + ",0,0";
            ASSERT_NE(control.Attribute("pos"), nullptr) << where;
            EXPECT_EQ(*control.Attribute("pos"), pos) << where;
            ASSERT_NE(control.Attribute("width"), nullptr) << where;
            EXPECT_EQ(*control.Attribute("width"), std::to_string(expected.width)) << where;
            ASSERT_NE(control.Attribute("height"), nullptr) << where;
            EXPECT_EQ(*control.Attribute("height"), std::to_string(expected.height)) << where;
            // The three must appear consecutively in that order; an absent one yields the
            // attribute count and fails.
            const std::size_t posIndex = IndexOf(control, "pos");
            EXPECT_EQ(IndexOf(control, "width"), posIndex + 1) << where << ": width follows pos";
            EXPECT_EQ(IndexOf(control, "height"), posIndex + 2) << where << ": height follows width";
            for (const auto& attribute : expected.attributes) {
                const std::string* value = control.Attribute(attribute.first);
                if (!attribute.second) {
                    EXPECT_EQ(value, nullptr) << where << " " << attribute.first;
                    continue;
                }
                ASSERT_NE(value, nullptr) << where << " " << attribute.first;
                EXPECT_EQ(*value, *attribute.second) << where << " " << attribute.first;
            }
        }
    }
}

TEST_F(SkinPackage, EveryPictureReferenceResolvesInsideItsPicture) {
    // The attributes whose values are picture descriptions; no other attribute is examined.
    const char* pictureAttributes[] = {"bkimage", "foreimage", "normalimage", "hotimage", "pushedimage",
                                       "disabledimage", "focusedimage", "selectedimage"};
    int references = 0;
    for (const char* file : {"UI_HomePage.xml", "UI_CustomInstall.xml", "UI_Installing.xml", "UI_InstallSuccess.xml"}) {
        const MarkupElement window = Layout(file);
        std::vector<const MarkupElement*> pending = {&window};
        // An explicit stack walks the tree without recursion; the visiting order does not matter,
        // only that each element is seen once.
        while (!pending.empty()) {
            const MarkupElement* element = pending.back();
            pending.pop_back();
            for (const MarkupElement& child : element->children) pending.push_back(&child);
            for (const char* key : pictureAttributes) {
                const std::string* text = element->Attribute(key);
                if (text == nullptr) continue;
                ++references;
                uifw::ImageDescription description;
                ASSERT_TRUE(uifw::ParseImageDescription(*text, description)) << file << " " << *text;
                EXPECT_EQ(description.file.compare(0, 6, "image\\"), 0) << file << " " << *text;
                // A missing or non-bitmap entry gives zeros, so the 24-bit check fails for it.
                const Picture picture = PictureOf(description.file);
                EXPECT_EQ(picture.bitsPerPixel, 24) << description.file;
                if (!description.hasSource) continue;
                EXPECT_GE(description.sourceLeft, 0) << *text;
                EXPECT_GE(description.sourceTop, 0) << *text;
                EXPECT_LT(description.sourceLeft, description.sourceRight) << *text;
                EXPECT_LT(description.sourceTop, description.sourceBottom) << *text;
                // The source rectangle must lie inside the picture: 0 <= left < right <= width and
                // 0 <= top < bottom <= height. For install.bmp's 46-row cells, disabledimage
                // 0,138,180,184 needs a picture at least 184 rows tall.
                EXPECT_LE(description.sourceRight, picture.width) << *text;
                EXPECT_LE(description.sourceBottom, picture.height) << *text;
            }
        }
    }
    // Counts references over all four files, so a walk that finds nothing fails here instead of
    // passing with no checks.
    EXPECT_GT(references, 50);
}

TEST_F(SkinPackage, HiddenAgreementNamesProductAndPublisherInSixSections) {
    const MarkupElement home = Layout("UI_HomePage.xml");
    std::multimap<std::string, const MarkupElement*> named;
    CollectNamed(home, named);
    // re_read is the hidden RichEdit of the home table; its text must contain both the product and
    // publisher names.
    ASSERT_EQ(named.count("re_read"), 1u);
    const std::string text = *named.find("re_read")->second->Attribute("text");
    EXPECT_NE(text.find(u8"Quxlan苹果桌面版"), std::string::npos);
    EXPECT_NE(text.find(u8"曲澜软件科技有限公司"), std::string::npos);
    // Starting at 0 with a strict comparison, each heading must come after the one before it, and
    // each opens a line because it begins with a newline.
    std::size_t previous = 0;
    for (const char* section : {u8"\n一、", u8"\n二、", u8"\n三、", u8"\n四、", u8"\n五、", u8"\n六、"}) {
        const std::size_t at = text.find(section);
        ASSERT_NE(at, std::string::npos) << section;
        EXPECT_GT(at, previous) << section;
        previous = at;
    }
    // A seventh heading must be absent.
    EXPECT_EQ(text.find(u8"\n七、"), std::string::npos);
}

}  // namespace
