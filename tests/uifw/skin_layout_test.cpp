// The shipped skin as the framework builds it: every control of the four
// layouts found by name with its place, size, font, text, colours, state
// and pictures, and the pictures drawn from the right cells.
#include "tests/uifw/uifw_test_support.h"

#include "uifw/bitmap_image.h"
#include "uifw/image_description.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The kinds of control the rows can demand; IsKind checks them with dynamic_cast.
enum class Kind { Container, Label, Button, Option, Edit, RichEdit, Progress };

// Label rules out buttons and Button rules out options, so a control matches only its most
// specific kind even when it also casts to a more general class.
bool IsKind(uifw::CControlUI* control, Kind kind) {
    switch (kind) {
    case Kind::Container: return dynamic_cast<uifw::CContainerUI*>(control) != nullptr;
    case Kind::Label: return dynamic_cast<uifw::CLabelUI*>(control) != nullptr &&
                             dynamic_cast<uifw::CButtonUI*>(control) == nullptr;
    case Kind::Button: return dynamic_cast<uifw::CButtonUI*>(control) != nullptr &&
                              dynamic_cast<uifw::COptionUI*>(control) == nullptr;
    case Kind::Option: return dynamic_cast<uifw::COptionUI*>(control) != nullptr;
    case Kind::Edit: return dynamic_cast<uifw::CEditUI*>(control) != nullptr;
    case Kind::RichEdit: return dynamic_cast<uifw::CRichEditUI*>(control) != nullptr;
    case Kind::Progress: return dynamic_cast<uifw::CProgressUI*>(control) != nullptr;
    }
    // Reached only by a Kind value outside the enumerators.
    return false;
}

// Expected font for controls that set none; compared directly with GetFont.
constexpr int kNoFont = -1;

// One expected control: the layout it is in, its name and kind, its corner and size at 96 dpi, its
// font id, its text (nullptr skips the text check) and its alignment.
struct Placed {
    const char* layout;
    const char* name;
    Kind kind;
    int x, y, width, height;
    int font;
    const char* text;  // ANSI
    UINT align;
};

// Each row builds its own window, so names that recur in several layouts, such as btn_mini, are
// checked separately in each one. re_read has a null text because its long text is checked
// elsewhere.
const Placed kPlaced[] = {
    {"UI_HomePage.xml", "tab_control", Kind::Container, 0, 0, 610, 390, kNoFont, "", 0},
    {"UI_HomePage.xml", "topControl", Kind::Container, 0, 0, 610, 390, kNoFont, "", 0},
    {"UI_HomePage.xml", "btn_install", Kind::Button, 215, 288, 180, 46, 18, "立即安装", DT_CENTER},
    {"UI_HomePage.xml", "btn_mini", Kind::Button, 552, 6, 19, 15, kNoFont, "", DT_CENTER},
    {"UI_HomePage.xml", "btn_close", Kind::Button, 581, 6, 19, 15, kNoFont, "", DT_CENTER},
    {"UI_HomePage.xml", "btn_protocol_text", Kind::Button, 114, 353, 150, 14, 2,
     "《Quxlan苹果桌面版用户协议》", DT_LEFT},
    {"UI_HomePage.xml", "btn_custom_install", Kind::Button, 513, 354, 75, 16, 30, "自定义安装＞",
     DT_CENTER},
    {"UI_HomePage.xml", "btn_checkbox", Kind::Option, 13, 352, 15, 15, 2, "我已阅读并同意",
     DT_CENTER},
    {"UI_HomePage.xml", "re_read", Kind::RichEdit, 10, 30, 590, 225, kNoFont, nullptr, DT_LEFT},
    {"UI_CustomInstall.xml", "root", Kind::Container, 0, 0, 610, 390, kNoFont, "", 0},
    {"UI_CustomInstall.xml", "Container_custom_install", Kind::Container, 0, 0, 610, 390, kNoFont,
     "", 0},
    {"UI_CustomInstall.xml", "btn_mini", Kind::Button, 552, 6, 19, 15, kNoFont, "", DT_CENTER},
    {"UI_CustomInstall.xml", "btn_close", Kind::Button, 581, 6, 19, 15, kNoFont, "", DT_CENTER},
    {"UI_CustomInstall.xml", "l_site", Kind::Label, 20, 218, 80, 20, 3, "安装位置:", DT_LEFT},
    {"UI_CustomInstall.xml", "l_info", Kind::Label, 140, 218, 400, 20, 3, "", DT_LEFT},
    {"UI_CustomInstall.xml", "edit_path", Kind::Edit, 19, 244, 510, 34, 3, "", DT_LEFT},
    {"UI_CustomInstall.xml", "btn_browser", Kind::Button, 538, 244, 53, 35, 4, "浏览…", DT_CENTER},
    {"UI_CustomInstall.xml", "btn_cb_shortcut", Kind::Option, 20, 285, 15, 15, 2,
     "创建桌面快捷方式", DT_CENTER},
    {"UI_CustomInstall.xml", "btn_cb_Launchbar", Kind::Option, 204, 285, 15, 15, 2,
     "添加到快速启动栏", DT_CENTER},
    {"UI_CustomInstall.xml", "btn_cb_autorun", Kind::Option, 382, 285, 15, 15, 2, "开机启动服务",
     DT_CENTER},
    {"UI_CustomInstall.xml", "btn_install", Kind::Button, 215, 314, 180, 46, 18, "立即安装",
     DT_CENTER},
    {"UI_CustomInstall.xml", "btn_return", Kind::Button, 550, 334, 60, 30, 16, "返回", DT_CENTER},
    {"UI_Installing.xml", "root", Kind::Container, 0, 0, 610, 390, kNoFont, "", 0},
    {"UI_Installing.xml", "Container_installing", Kind::Container, 0, 0, 610, 390, kNoFont, "", 0},
    {"UI_Installing.xml", "btn_mini", Kind::Button, 552, 6, 19, 15, kNoFont, "", DT_CENTER},
    {"UI_Installing.xml", "btn_close", Kind::Button, 581, 6, 19, 15, kNoFont, "", DT_CENTER},
    {"UI_Installing.xml", "l_installing", Kind::Label, 24, 318, 150, 20, 2, "正在安装...", DT_LEFT},
    {"UI_Installing.xml", "l_percent", Kind::Label, 553, 318, 30, 20, 2, "0%", DT_RIGHT},
    {"UI_Installing.xml", "l_loading", Kind::Label, 0, 32, 610, 228, kNoFont, "", DT_LEFT},
    {"UI_Installing.xml", "p_progress", Kind::Progress, 24, 340, 562, 10, kNoFont, "", DT_LEFT},
    {"UI_InstallSuccess.xml", "root", Kind::Container, 0, 0, 610, 390, kNoFont, "", 0},
    {"UI_InstallSuccess.xml", "Container_install_success", Kind::Container, 0, 0, 610, 390, kNoFont,
     "", 0},
    {"UI_InstallSuccess.xml", "btn_mini", Kind::Button, 552, 6, 19, 15, kNoFont, "", DT_CENTER},
    {"UI_InstallSuccess.xml", "btn_close", Kind::Button, 581, 6, 19, 15, kNoFont, "", DT_CENTER},
    {"UI_InstallSuccess.xml", "btn_Open", Kind::Button, 240, 292, 130, 46, 18, "立即体验",
     DT_CENTER},
};

// Every layout must give a 610x390 client area with the caption ending at 270. Font and alignment
// are checked only for controls that cast to CLabelUI, so the font and alignment in container rows
// are never read.
TEST(SkinLayoutTest, EveryNamedControlIsBuiltWhereItsPageExpectsIt) {
    for (const Placed& expected : kPlaced) {
        SCOPED_TRACE(std::string(expected.layout) + " " + expected.name);
        TestWindow window(expected.layout);
        ASSERT_TRUE(window.CreateHidden());
        RECT client = {};
        GetClientRect(window.Handle(), &client);
        EXPECT_EQ(client.right, 610);
        EXPECT_EQ(client.bottom, 390);
        EXPECT_EQ(window.Manager().GetCaptionRect().bottom, 270);
        uifw::CControlUI* control = window.Find(expected.name);
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(IsKind(control, expected.kind));
        const RECT& pos = control->GetPos();
        EXPECT_EQ(pos.left, expected.x);
        EXPECT_EQ(pos.top, expected.y);
        EXPECT_EQ(pos.right - pos.left, expected.width);
        EXPECT_EQ(pos.bottom - pos.top, expected.height);
        // A null text in the row skips this comparison.
        if (expected.text != nullptr) {
            EXPECT_EQ(control->GetText(), expected.text);
        }
        if (auto* label = dynamic_cast<uifw::CLabelUI*>(control)) {
            EXPECT_EQ(label->GetFont(), expected.font);
            EXPECT_EQ(label->GetTextAlign(), expected.align);
        }
    }
}

// Edges are scaled, not sizes: the right edge is MulDiv(x + width, 144, 96). For btn_mini, 552
// becomes 828 and 571 becomes 856.5, which rounds to 857, so the scaled width is 29, not 19 times
// 1.5. The client area grows from 610x390 to 915x585, and the caption bottom from 270 to 405.
TEST(SkinLayoutTest, AtOneAndAHalfTimesTheDpiEveryControlIsScaledInPlace) {
    const auto scaled = [](int length) { return MulDiv(length, 144, 96); };
    for (const Placed& expected : kPlaced) {
        SCOPED_TRACE(std::string(expected.layout) + " " + expected.name);
        TestWindow window(expected.layout);
        ASSERT_TRUE(window.CreateHidden());
        // The DPI changes after the window is built, so the controls already placed must be moved
        // in place and not built again.
        window.ChangeDpi(144);
        RECT client = {};
        GetClientRect(window.Handle(), &client);
        EXPECT_EQ(client.right, 915);
        EXPECT_EQ(client.bottom, 585);
        EXPECT_EQ(window.Manager().GetCaptionRect().bottom, 405);
        uifw::CControlUI* control = window.Find(expected.name);
        ASSERT_NE(control, nullptr);
        const RECT& pos = control->GetPos();
        EXPECT_EQ(pos.left, scaled(expected.x));
        EXPECT_EQ(pos.top, scaled(expected.y));
        EXPECT_EQ(pos.right, scaled(expected.x + expected.width));
        EXPECT_EQ(pos.bottom, scaled(expected.y + expected.height));
    }
}

// Only slot 0 is visible, and slots 1 to 3 stay empty in this layout until page roots are added
// into them. The point (300, 150) lies inside re_read (10,30 590x225), yet the hit test returns
// topControl, because the hidden rich edit must not be hit.
TEST(SkinLayoutTest, HomePageHoldsFourSlotsAndAHiddenAgreement) {
    TestWindow window("UI_HomePage.xml");
    ASSERT_TRUE(window.CreateHidden());
    auto* tabs = dynamic_cast<uifw::CTabLayoutUI*>(window.Find("tab_control"));
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->GetCount(), 4);
    const char* slots[] = {"topControl", "Container_custom_install", "Container_installing",
                           "Container_install_success"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(tabs->GetItemAt(i), window.Find(slots[i]));
        EXPECT_EQ(tabs->GetItemAt(i)->IsVisible(), i == 0);
        if (i > 0) {
            EXPECT_EQ(static_cast<uifw::CContainerUI*>(tabs->GetItemAt(i))->GetCount(), 0);
        }
    }
    auto* agreement = static_cast<uifw::CRichEditUI*>(window.Find("re_read"));
    EXPECT_FALSE(agreement->IsVisible());
    EXPECT_TRUE(agreement->HasVerticalScrollBar());
    EXPECT_EQ(agreement->GetBkColor(), 0xFFFFFFFFu);
    EXPECT_GT(agreement->GetTextW().size(), 100u);
    // Never hit by the mouse, never drawn over the welcome page.
    EXPECT_EQ(window.Manager().FindControlAt({300, 150}), window.Find("topControl"));
}

// Expected text colours of one control: normal, hot, pushed and disabled. Hot and pushed are
// compared only when the control is a button, so in label rows those columns are not read.
struct Coloured {
    const char* layout;
    const char* name;
    DWORD text, hot, pushed, disabled;
};

const Coloured kColoured[] = {
    {"UI_HomePage.xml", "btn_install", 0xFFFFFFFF, 0, 0, 0},
    {"UI_HomePage.xml", "btn_protocol_text", 0xFF2687FB, 0xFF2A6DF1, 0xFF2059C4, 0xFFC4C4C4},
    {"UI_HomePage.xml", "btn_custom_install", 0xFF333333, 0xFF2A6DF1, 0xFF2059C4, 0xFFC4C4C4},
    {"UI_HomePage.xml", "btn_checkbox", 0xFF333333, 0, 0, 0},
    {"UI_CustomInstall.xml", "l_site", 0xFF040404, 0, 0, 0xFFA7A6AA},
    {"UI_CustomInstall.xml", "l_info", 0xFFFF0000, 0, 0, 0xFFA7A6AA},
    {"UI_CustomInstall.xml", "edit_path", 0xFFA7A6AA, 0, 0, 0xFFA7A6AA},
    {"UI_CustomInstall.xml", "btn_browser", 0xFF666666, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF},
    {"UI_CustomInstall.xml", "btn_cb_shortcut", 0xFF000000, 0, 0, 0xFFA7A6AA},
    {"UI_CustomInstall.xml", "btn_cb_Launchbar", 0xFF000000, 0, 0, 0xFFA7A6AA},
    {"UI_CustomInstall.xml", "btn_cb_autorun", 0xFF000000, 0, 0, 0xFFA7A6AA},
    {"UI_CustomInstall.xml", "btn_install", 0xFFFFFFFF, 0, 0, 0},
    {"UI_CustomInstall.xml", "btn_return", 0xFF707070, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF},
    {"UI_Installing.xml", "l_installing", 0xFF838790, 0, 0, 0xFFA7A6AA},
    {"UI_Installing.xml", "l_percent", 0xFF838790, 0, 0, 0},
    {"UI_InstallSuccess.xml", "btn_Open", 0xFFFFFFFF, 0, 0, 0},
};

// Every row, the edit field included, must cast to CLabelUI or its ASSERT fails before any colour
// is compared.
TEST(SkinLayoutTest, TextColoursFollowTheLayouts) {
    for (const Coloured& expected : kColoured) {
        SCOPED_TRACE(std::string(expected.layout) + " " + expected.name);
        TestWindow window(expected.layout);
        ASSERT_TRUE(window.CreateHidden());
        auto* label = dynamic_cast<uifw::CLabelUI*>(window.Find(expected.name));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetTextColor(), expected.text);
        EXPECT_EQ(label->GetDisabledTextColor(), expected.disabled);
        if (auto* button = dynamic_cast<uifw::CButtonUI*>(label)) {
            EXPECT_EQ(button->GetHotTextColor(), expected.hot);
            EXPECT_EQ(button->GetPushedTextColor(), expected.pushed);
        }
    }
}

// Each check box's left text padding (106 on the home page, 130 on the custom page) places its
// text beyond the 15-pixel box. The path field has no tip text but does have a tip colour. On the
// installing page only the close button is disabled, and the progress bar starts at 0 on a 0 to
// 100 range.
TEST(SkinLayoutTest, StatesAndValuesFollowTheLayouts) {
    TestWindow home("UI_HomePage.xml");
    ASSERT_TRUE(home.CreateHidden());
    EXPECT_TRUE(static_cast<uifw::COptionUI*>(home.Find("btn_checkbox"))->IsChecked());
    EXPECT_EQ(static_cast<uifw::COptionUI*>(home.Find("btn_checkbox"))->GetTextPadding().left, 106);
    EXPECT_EQ(home.Find("btn_custom_install")->GetBkColor(), 0xFFFFFFFFu);

    TestWindow custom("UI_CustomInstall.xml");
    ASSERT_TRUE(custom.CreateHidden());
    for (const char* name : {"btn_cb_shortcut", "btn_cb_Launchbar", "btn_cb_autorun"}) {
        auto* box = static_cast<uifw::COptionUI*>(custom.Find(name));
        EXPECT_TRUE(box->IsChecked()) << name;
        EXPECT_EQ(box->GetTextPadding().left, 130) << name;
    }
    auto* path = static_cast<uifw::CEditUI*>(custom.Find("edit_path"));
    EXPECT_TRUE(path->GetTipValue().empty());
    EXPECT_EQ(path->GetTipValueColor(), 0x00747474u);
    EXPECT_EQ(path->GetBkColor(), 0xFFFFFFFFu);
    EXPECT_EQ(path->GetNativeBkColor(), 0xFFD9D9D9u);
    const RECT padding = path->GetTextPadding();
    EXPECT_EQ(padding.left, 4);
    EXPECT_EQ(padding.top, 3);
    EXPECT_EQ(padding.right, 4);
    EXPECT_EQ(padding.bottom, 3);

    TestWindow installing("UI_Installing.xml");
    ASSERT_TRUE(installing.CreateHidden());
    EXPECT_FALSE(installing.Find("btn_close")->IsEnabled());
    EXPECT_TRUE(installing.Find("btn_mini")->IsEnabled());
    auto* progress = static_cast<uifw::CProgressUI*>(installing.Find("p_progress"));
    EXPECT_EQ(progress->GetMinValue(), 0);
    EXPECT_EQ(progress->GetMaxValue(), 100);
    EXPECT_EQ(progress->GetValue(), 0);
}

// A picture of the package, to compare drawn pixels with.
class PackagePicture {
public:
    // If the file cannot be read, or does not decode as a BMP, image_ stays null and Loaded is
    // false; At must not be called in that case.
    explicit PackagePicture(const std::string& file) {
        std::vector<unsigned char> bytes;
        if (uifw::ReadResourceFile(file, bytes))
            image_ = uifw::CBitmapImage::FromBmp(bytes.data(), bytes.size());
    }
    bool Loaded() const { return image_ != nullptr; }
    // GetPixel returns red in the low byte; the pixel is repacked as 0xRRGGBB so that it can be
    // compared with the painted pixels. For example, red 0x11, green 0x22 and blue 0x33 become
    // 0x112233.
    DWORD At(int x, int y) const {
        const COLORREF colour = GetPixel(image_->Dc(), x, y);
        return (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    }

private:
    std::unique_ptr<uifw::CBitmapImage> image_;
};

// Which image attribute the control shows in its current state, and a point to sample, relative to
// the control's top-left corner.
struct Pictured {
    const char* layout;
    const char* name;
    const char* attribute;  // which picture the control shows now
    int x, y;               // a point of the control, relative to it
};

// Each row names the image of the state the control starts in: selected for the checked boxes and
// disabled for the installing page's close button. p_progress is the one stretched image.
const Pictured kPictured[] = {
    {"UI_HomePage.xml", "topControl", "bkimage", 305, 120},
    {"UI_HomePage.xml", "btn_install", "normalimage", 4, 23},
    {"UI_HomePage.xml", "btn_mini", "normalimage", 9, 7},
    {"UI_HomePage.xml", "btn_close", "normalimage", 9, 7},
    {"UI_HomePage.xml", "btn_checkbox", "selectedimage", 7, 7},
    {"UI_CustomInstall.xml", "Container_custom_install", "bkimage", 305, 100},
    {"UI_CustomInstall.xml", "btn_browser", "normalimage", 3, 3},
    {"UI_CustomInstall.xml", "btn_return", "normalimage", 3, 3},
    {"UI_CustomInstall.xml", "btn_cb_autorun", "selectedimage", 7, 7},
    {"UI_CustomInstall.xml", "btn_install", "normalimage", 4, 23},
    {"UI_Installing.xml", "Container_installing", "bkimage", 305, 300},
    {"UI_Installing.xml", "l_loading", "bkimage", 150, 100},
    {"UI_Installing.xml", "btn_close", "disabledimage", 9, 7},
    {"UI_Installing.xml", "p_progress", "bkimage", 5, 5},
    {"UI_InstallSuccess.xml", "Container_install_success", "bkimage", 305, 95},
    {"UI_InstallSuccess.xml", "btn_Open", "normalimage", 4, 23},
};

// Chooses the getter by attribute name; any name other than bkimage, selectedimage or
// disabledimage falls through to the normal image. The casts are static, so a row's attribute must
// match its control's real type.
std::string PictureOf(uifw::CControlUI* control, const std::string& attribute) {
    if (attribute == "bkimage") return control->GetBkImage();
    if (attribute == "selectedimage")
        return static_cast<uifw::COptionUI*>(control)->GetSelectedImage();
    auto* button = static_cast<uifw::CButtonUI*>(control);
    return attribute == "disabledimage" ? button->GetDisabledImage() : button->GetNormalImage();
}

// Parses the control's image description, loads the file it names, and predicts the painted pixel
// as the source rect's origin plus the sampling offset. For example, btn_install sampled at (4,
// 23) is compared with the file's pixel at (sourceLeft + 4, sourceTop + 23).
TEST(SkinLayoutTest, PicturesAreDrawnFromTheCellOfTheState) {
    for (const Pictured& expected : kPictured) {
        SCOPED_TRACE(std::string(expected.layout) + " " + expected.name);
        TestWindow window(expected.layout);
        ASSERT_TRUE(window.CreateHidden());
        uifw::CControlUI* control = window.Find(expected.name);
        ASSERT_NE(control, nullptr);
        uifw::ImageDescription description;
        ASSERT_TRUE(
            uifw::ParseImageDescription(PictureOf(control, expected.attribute), description));
        PackagePicture picture(description.file);
        ASSERT_TRUE(picture.Loaded()) << description.file;
        const RECT& pos = control->GetPos();
        // Pictures are drawn one to one here except the stretched progress track.
        const bool stretched = std::string(expected.name) == "p_progress";
        const int sourceX =
            (description.hasSource ? description.sourceLeft : 0) + (stretched ? 0 : expected.x);
        const int sourceY =
            (description.hasSource ? description.sourceTop : 0) + (stretched ? 2 : expected.y);
        // The whole window is painted fresh for each row, after the layout is built.
        PaintedPixels pixels(window.Manager());
        EXPECT_EQ(pixels.At(pos.left + expected.x, pos.top + expected.y),
                  picture.At(sourceX, sourceY));
    }
}

// (590, 13) lies in btn_close (581..600, 6..21), which this layout disables, and (561, 13) lies in
// btn_mini (552..571). Only the minimise click may produce a notice.
TEST(SkinLayoutTest, InstallingCloseButtonIgnoresClicks) {
    TestWindow window("UI_Installing.xml");
    ASSERT_TRUE(window.CreateHidden());
    NoticeRecorder recorder;
    window.Manager().AddNotifier(&recorder);
    window.Click(590, 13);
    window.Click(561, 13);
    EXPECT_EQ(recorder.Summary(), std::vector<std::string>({"click btn_mini"}));
}

// Adding the page's root moves it into the host's slot 1, and ShowTab(1, false) makes that slot
// the visible one. Both layouts are 610x390 at the origin, so the browse button keeps its 538,244
// position in the host.
TEST(SkinLayoutTest, APageRootMovesIntoItsSlotOfTheHost) {
    TestWindow host("UI_HomePage.xml");
    ASSERT_TRUE(host.CreateHidden());
    TestWindow page("UI_CustomInstall.xml");
    ASSERT_TRUE(page.CreateHidden());
    auto* slot = static_cast<uifw::CContainerUI*>(host.Find("Container_custom_install"));
    ASSERT_TRUE(slot->Add(page.Find("root")));
    ASSERT_TRUE(static_cast<uifw::CTabLayoutUI*>(host.Find("tab_control"))->ShowTab(1, false));
    uifw::CControlUI* browse = host.Find("btn_browser");
    ASSERT_NE(browse, nullptr);
    EXPECT_EQ(browse->GetPos().left, 538);
    EXPECT_EQ(browse->GetPos().top, 244);
    EXPECT_EQ(host.Manager().FindControlAt({560, 260}), browse);
    // The custom page's install button, not the welcome page's one below it.
    uifw::CControlUI* install = host.Manager().FindControlAt({300, 330});
    ASSERT_NE(dynamic_cast<uifw::CButtonUI*>(install), nullptr);
    EXPECT_EQ(install->GetPos().top, 314);
}

// The host is at 144 dpi and the page at 96, so the moved root must take the host's scale. Left
// 538 becomes 807 and top 244 becomes 366. Right 591 becomes 886.5, rounded to 887, and bottom 279
// becomes 418.5, rounded to 419. The point (880, 410) then falls inside the button.
TEST(SkinLayoutTest, APageRootMovedIntoAHostAtAnotherDpiTakesTheHostsScale) {
    TestWindow host("UI_HomePage.xml");
    ASSERT_TRUE(host.CreateHidden());
    host.ChangeDpi(144);
    TestWindow page("UI_CustomInstall.xml");
    ASSERT_TRUE(page.CreateHidden());
    auto* slot = static_cast<uifw::CContainerUI*>(host.Find("Container_custom_install"));
    ASSERT_TRUE(slot->Add(page.Find("root")));
    ASSERT_TRUE(static_cast<uifw::CTabLayoutUI*>(host.Find("tab_control"))->ShowTab(1, false));
    uifw::CControlUI* browse = host.Find("btn_browser");
    ASSERT_NE(browse, nullptr);
    EXPECT_EQ(browse->GetPos().left, 807);
    EXPECT_EQ(browse->GetPos().top, 366);
    EXPECT_EQ(browse->GetPos().right, 887);
    EXPECT_EQ(browse->GetPos().bottom, 419);
    EXPECT_EQ(host.Manager().FindControlAt({880, 410}), browse);
}

}  // namespace
