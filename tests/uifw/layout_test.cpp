// Building windows from layouts: window attributes, includes, the font
// table, attribute order, and what a layout that cannot be read does.
#include "tests/uifw/uifw_test_support.h"

#include "uifw/fatal_exit.h"

#include <gtest/gtest.h>

namespace {

// Builds a RECT from a corner and a size, the way the layout gives a pos, so Rect(20, 120, 80, 30)
// yields {20, 120, 100, 150}.
RECT Rect(LONG left, LONG top, LONG width, LONG height) {
    return {left, top, left + width, top + height};
}

// Compares each edge on its own, with EXPECT rather than ASSERT, so one failure reports every edge
// that differs and the test goes on.
void ExpectRect(const RECT& actual, const RECT& expected) {
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.top, expected.top);
    EXPECT_EQ(actual.right, expected.right);
    EXPECT_EQ(actual.bottom, expected.bottom);
}

// The caption rect is compared as given (left, top, right, bottom): only its bottom of 100 is
// non-zero, and the client area must be exactly 300x200.
TEST(LayoutTest, WindowElementSetsClientSizeAndCaption) {
    TestWindow window("UI_Test.xml");
    ASSERT_TRUE(window.CreateHidden());
    RECT client = {};
    GetClientRect(window.Handle(), &client);
    EXPECT_EQ(client.right, 300);
    EXPECT_EQ(client.bottom, 200);
    ExpectRect(window.Manager().GetCaptionRect(), {0, 0, 0, 100});
    // The caption style is gone; the window is all client area.
    EXPECT_EQ(GetWindowLongW(window.Handle(), GWL_STYLE) & WS_CAPTION, 0);
    // The outer width equals the client width, so no border or frame is added around the 300-pixel
    // client area.
    RECT outer = {};
    GetWindowRect(window.Handle(), &outer);
    EXPECT_EQ(outer.right - outer.left, 300);
}

// Positions are absolute in the window's client area: tabs and page0 both fill the whole 300x200,
// and each other row is a corner plus a size passed through Rect.
TEST(LayoutTest, FloatingControlsSitAtTheirPosAndSize) {
    TestWindow window("UI_Test.xml");
    ASSERT_TRUE(window.CreateHidden());
    const struct {
        const char* name;
        RECT rect;
    } cases[] = {
        {"tabs", Rect(0, 0, 300, 200)},      {"page0", Rect(0, 0, 300, 200)},
        {"lbl_band", Rect(10, 10, 100, 30)}, {"btn_ok", Rect(20, 120, 80, 30)},
        {"opt_check", Rect(170, 120, 15, 15)}, {"prog", Rect(180, 165, 100, 10)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        uifw::CControlUI* control = window.Find(c.name);
        ASSERT_NE(control, nullptr);
        ExpectRect(control->GetPos(), c.rect);
    }
}

// The narrow and the wide text must agree both as read from the layout and after SetText, so
// setting the narrow text has to refresh the wide form as well.
TEST(LayoutTest, LaterDuplicateAttributeWinsAndTextsAreConverted) {
    TestWindow window("UI_Test.xml");
    ASSERT_TRUE(window.CreateHidden());
    uifw::CControlUI* ok = window.Find("btn_ok");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->GetText(), "好的");
    EXPECT_EQ(ok->GetTextW(), L"\x597D\x7684");
    ok->SetText("安装");
    EXPECT_EQ(ok->GetTextW(), L"\x5B89\x88C5");
    EXPECT_EQ(ok->GetText(), "安装");
}

TEST(LayoutTest, AttributesReachTheControls) {
    TestWindow window("UI_Test.xml");
    ASSERT_TRUE(window.CreateHidden());
    auto* ok = static_cast<uifw::CButtonUI*>(window.Find("btn_ok"));
    EXPECT_EQ(ok->GetFont(), 1);
    EXPECT_EQ(ok->GetTextAlign(), static_cast<UINT>(DT_CENTER));
    EXPECT_EQ(ok->GetTextColor(), 0xFFFFFFFFu);
    EXPECT_EQ(ok->GetHotTextColor(), 0xFF000000u);
    // The hot image comes back as its whole attribute string, source clause included, not as a
    // bare file name.
    EXPECT_EQ(ok->GetHotImage(), "file='image/strip.bmp' source='0,10,20,20'");
    auto* off = static_cast<uifw::CButtonUI*>(window.Find("btn_off"));
    EXPECT_FALSE(off->IsEnabled());
    EXPECT_EQ(off->GetDisabledTextColor(), 0xFFFFFF00u);
    auto* check = static_cast<uifw::COptionUI*>(window.Find("opt_check"));
    EXPECT_TRUE(check->IsChecked());
    EXPECT_EQ(check->GetTextPadding().left, 60);
    auto* edit = static_cast<uifw::CEditUI*>(window.Find("edit_name"));
    EXPECT_EQ(edit->GetNativeBkColor(), 0xFFD9D9D9u);
    EXPECT_EQ(edit->GetBkColor(), 0xFFFFFFFFu);
    auto* progress = static_cast<uifw::CProgressUI*>(window.Find("prog"));
    EXPECT_EQ(progress->GetValue(), 25);
    EXPECT_EQ(progress->GetBkImage(), "image\\track.bmp");
    EXPECT_EQ(progress->GetForeImage(), "image\\fill.bmp");
    EXPECT_EQ(window.Find("page0")->GetBkImage(), "image\\bg.bmp");
}

// Font 1 and lbl_part are checked because they come in through an include, and lbl_part must end
// up under page1 rather than at the top of the tree.
TEST(LayoutTest, IncludesMergeFontsAndControlsInPlace) {
    TestWindow window("UI_Test.xml");
    ASSERT_TRUE(window.CreateHidden());
    const uifw::FontStyle* big = window.Manager().Fonts().Find(1);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->face, L"Microsoft YaHei");
    EXPECT_EQ(big->size, 18);
    EXPECT_TRUE(big->bold);
    EXPECT_TRUE(big->underline);
    uifw::CControlUI* part = window.Find("lbl_part");
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->GetParent(), window.Find("page1"));
}

// The point (52, 18) lies inside lbl_band (10,10 100x30) on the visible page0, so the hit test
// must return that label.
TEST(LayoutTest, TabLayoutShowsItsFirstChildOnly) {
    TestWindow window("UI_Test.xml");
    ASSERT_TRUE(window.CreateHidden());
    EXPECT_TRUE(window.Find("page0")->IsVisible());
    EXPECT_FALSE(window.Find("page1")->IsVisible());
    EXPECT_EQ(window.Manager().FindControlAt({52, 18}), window.Find("lbl_band"));
}

TEST(LayoutTest, MissingNamesAreNotFound) {
    TestWindow window("UI_Test.xml");
    ASSERT_TRUE(window.CreateHidden());
    EXPECT_EQ(window.Find("no_such_control"), nullptr);
}

// Counts and keeps the arguments of each call to the failure handler, so the test can check there
// was exactly one call and what it showed.
struct FatalExitCall {
    int calls = 0;
    std::string text;
    std::string title;
    UINT exitCode = 0;
};

// Global, because the handler is installed as a plain function with no context pointer to carry a
// recorder.
FatalExitCall lastFatalExit;

void RecordFatalExit(const char* text, const char* title, UINT exitCode) {
    ++lastFatalExit.calls;
    lastFatalExit.text = text;
    lastFatalExit.title = title;
    lastFatalExit.exitCode = exitCode;
}

// The three layouts fail in different ways: a missing file, a file that cannot be read, and an
// include that fails. The record is reset before each one, so calls counts only that layout. The
// handler is cleared after each window is created, so no later test reaches RecordFatalExit.
TEST(LayoutTest, UnreadableLayoutEndsWithTheFailureBox) {
    for (const char* layout : {"UI_Missing.xml", "UI_Broken.xml", "UI_BadInclude.xml"}) {
        SCOPED_TRACE(layout);
        lastFatalExit = FatalExitCall();
        uifw::SetFatalExitHandler(RecordFatalExit);
        TestWindow window(layout);
        EXPECT_FALSE(window.CreateHidden());
        uifw::SetFatalExitHandler(nullptr);
        EXPECT_EQ(lastFatalExit.calls, 1);
        EXPECT_EQ(lastFatalExit.text, "加载资源文件失败");
        EXPECT_EQ(lastFatalExit.title, "uifw");
        EXPECT_EQ(lastFatalExit.exitCode, 1u);
    }
}

}  // namespace
