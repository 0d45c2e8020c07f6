// Window behaviour every page inherits: the caption rule, the default keys,
// the system close command, the modal loop and mouse routing to controls.
#include "tests/uifw/uifw_test_support.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh hidden window over UI_Test.xml with the recorder registered as a
// notifier, so the recorder holds only that test's notices.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.CreateHidden());
        window.Manager().AddNotifier(&recorder);
    }

    LRESULT HitTest(int x, int y) {
        // WM_NCHITTEST takes screen coordinates, so the client point is converted first.
        const POINT point = window.ScreenPoint(x, y);
        return window.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y));
    }

    // Builds the key-down message a message loop would see before dispatch and asks the manager's
    // static TranslateMessage whether it takes the key; true means it was handled.
    bool PreTranslateKey(WPARAM key) {
        MSG message = {};
        message.hwnd = window.Handle();
        message.message = WM_KEYDOWN;
        message.wParam = key;
        return uifw::CWindowManagerUI::TranslateMessage(&message);
    }

    TestWindow window{"UI_Test.xml"};
    NoticeRecorder recorder;
};

// The caption band ends between y = 99 and y = 100, so those rows pin its edge, and a button
// inside the band still gets HTCLIENT so it stays clickable.
TEST_F(WindowTest, CaptionBandDragsOverEverythingButButtons) {
    const struct {
        const char* what;
        int x;
        int y;
        LRESULT expected;
    } cases[] = {
        {"label in the band", 50, 20, HTCAPTION},
        {"layout in the band", 250, 50, HTCAPTION},
        {"last row of the band", 250, 99, HTCAPTION},
        {"button in the band", 170, 20, HTCLIENT},
        {"first row below the band", 250, 100, HTCLIENT},
        {"button below the band", 50, 130, HTCLIENT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(HitTest(c.x, c.y), c.expected);
    }
}

TEST_F(WindowTest, EscapeClosesWithCodeOneAndEnterDoesNothing) {
    EXPECT_FALSE(PreTranslateKey(VK_RETURN));
    EXPECT_FALSE(PreTranslateKey('A'));
    EXPECT_TRUE(PreTranslateKey(VK_ESCAPE));
    // RunModal is called after the key, and the close that Escape starts finishes inside the modal
    // loop, which returns 1 and leaves no window behind.
    EXPECT_EQ(window.RunModal(), 1u);
    EXPECT_FALSE(IsWindow(window.Handle()));
}

TEST_F(WindowTest, EscapeInTheNativeEditStillClosesTheWindow) {
    // The click focuses the edit, which is what creates the native child window that then receives
    // the key.
    window.Click(60, 175);
    auto* edit = static_cast<uifw::CEditUI*>(window.Find("edit_name"));
    ASSERT_NE(edit->GetNativeWindow(), nullptr);
    MSG message = {};
    message.hwnd = edit->GetNativeWindow();
    message.message = WM_KEYDOWN;
    message.wParam = VK_ESCAPE;
    EXPECT_TRUE(uifw::CWindowManagerUI::TranslateMessage(&message));
    EXPECT_EQ(window.RunModal(), 1u);
}

TEST_F(WindowTest, SystemCloseCommandClosesWithCodeZero) {
    // Posting rather than sending leaves the command in the queue until RunModal's loop runs it;
    // its code 0 tells it apart from Escape's 1.
    window.PostMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(window.RunModal(), 0u);
    EXPECT_FALSE(IsWindow(window.Handle()));
}

TEST_F(WindowTest, RunModalReturnsTheCodeOfClose) {
    // A close requested before the modal loop starts keeps its code, and RunModal returns that
    // code.
    window.Close(7);
    EXPECT_EQ(window.RunModal(), 7u);
}

TEST_F(WindowTest, ClickOnAnEnabledButtonNotifiesClick) {
    window.Click(50, 130);
    EXPECT_EQ(recorder.Summary(), std::vector<std::string>({"click btn_ok"}));
}

TEST_F(WindowTest, ReleaseOutsideTheButtonIsNoClick) {
    window.Mouse(WM_MOUSEMOVE, 50, 130);
    window.Mouse(WM_LBUTTONDOWN, 50, 130);
    auto* ok = static_cast<uifw::CButtonUI*>(window.Find("btn_ok"));
    EXPECT_TRUE(ok->IsPushed());
    // Moving off the button while it is held clears the pushed state, so the release elsewhere
    // raises no click.
    window.Mouse(WM_MOUSEMOVE, 250, 190);
    EXPECT_FALSE(ok->IsPushed());
    window.Mouse(WM_LBUTTONUP, 250, 190);
    EXPECT_TRUE(recorder.Summary().empty());
    EXPECT_FALSE(ok->IsHot());
}

TEST_F(WindowTest, DisabledButtonIgnoresClicks) {
    // This point lies on the disabled btn_off, which takes neither the hot nor the pushed state.
    window.Click(130, 135);
    EXPECT_TRUE(recorder.Summary().empty());
    auto* off = static_cast<uifw::CButtonUI*>(window.Find("btn_off"));
    EXPECT_FALSE(off->IsHot());
    EXPECT_FALSE(off->IsPushed());
}

TEST_F(WindowTest, HotFollowsTheMouse) {
    auto* ok = static_cast<uifw::CButtonUI*>(window.Find("btn_ok"));
    window.Mouse(WM_MOUSEMOVE, 50, 130);
    EXPECT_TRUE(ok->IsHot());
    EXPECT_EQ(window.Manager().GetHot(), ok);
    window.Mouse(WM_MOUSEMOVE, 250, 190);
    EXPECT_FALSE(ok->IsHot());
}

TEST_F(WindowTest, ClickOnAnOptionSendsClickThenFlipsIt) {
    auto* check = static_cast<uifw::COptionUI*>(window.Find("opt_check"));
    // The first click unchecks the option, so the layout starts it checked; click comes before
    // selectchanged, and the last notice carries wParam 0.
    window.Click(177, 127);
    EXPECT_FALSE(check->IsChecked());
    EXPECT_EQ(recorder.Summary(),
              std::vector<std::string>({"click opt_check", "selectchanged opt_check"}));
    EXPECT_EQ(recorder.seen.back().wParam, 0u);
    window.Click(177, 127);
    EXPECT_TRUE(check->IsChecked());
    // Its text beside the box is no part of it.
    window.Click(200, 127);
    EXPECT_TRUE(check->IsChecked());
}

TEST_F(WindowTest, EditTypesThroughANativeControlWhileFocused) {
    auto* edit = static_cast<uifw::CEditUI*>(window.Find("edit_name"));
    // Focusing the edit creates a native child control that holds the text "abc"; text set on that
    // control comes back to the edit as a textchanged notice.
    window.Click(60, 175);
    EXPECT_TRUE(edit->IsFocused());
    const HWND native = edit->GetNativeWindow();
    ASSERT_NE(native, nullptr);
    wchar_t shown[16] = {};
    GetWindowTextW(native, shown, 16);
    EXPECT_STREQ(shown, L"abc");
    SetWindowTextW(native, L"\x5B89\x88C5 x");
    EXPECT_EQ(edit->GetTextW(), L"\x5B89\x88C5 x");
    EXPECT_EQ(recorder.Summary(),
              std::vector<std::string>({"setfocus edit_name", "textchanged edit_name"}));

    // Clicking elsewhere ends editing: the native control is destroyed, and the edit keeps the
    // typed text, which reads back the same through the narrow GetText.
    window.Click(250, 150);
    EXPECT_FALSE(edit->IsFocused());
    EXPECT_EQ(edit->GetNativeWindow(), nullptr);
    EXPECT_FALSE(IsWindow(native));
    EXPECT_EQ(edit->GetText(), "安装 x");
}

TEST_F(WindowTest, HidingTheFocusedEditEndsTyping) {
    auto* edit = static_cast<uifw::CEditUI*>(window.Find("edit_name"));
    window.Click(60, 175);
    ASSERT_NE(edit->GetNativeWindow(), nullptr);
    // Hiding the tab that holds the focused edit destroys the native control and leaves the
    // manager with no focus.
    static_cast<uifw::CTabLayoutUI*>(window.Find("tabs"))->ShowTab(1, false);
    EXPECT_EQ(edit->GetNativeWindow(), nullptr);
    EXPECT_EQ(window.Manager().GetFocus(), nullptr);
}


// Gives the work area of the monitor nearest the window, which is the monitor less its taskbar
// space.
RECT WorkAreaOf(HWND window) {
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    return monitor.rcWork;
}

TEST_F(WindowTest, ClassAndFrameDefaults) {
    const HWND handle = window.Handle();
    // The class carries only CS_DBLCLKS, the arrow cursor, no background brush and no icon.
    EXPECT_EQ(GetClassLongPtrW(handle, GCL_STYLE), static_cast<ULONG_PTR>(CS_DBLCLKS));
    EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtrW(handle, GCLP_HCURSOR)),
              LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW)));
    EXPECT_EQ(GetClassLongPtrW(handle, GCLP_HBRBACKGROUND), 0u);
    EXPECT_EQ(GetClassLongPtrW(handle, GCLP_HICON), 0u);

    const LONG style = GetWindowLongW(handle, GWL_STYLE);
    // CreateHidden asked for WS_CAPTION, yet the window ends up without it and without any frame,
    // so the window size equals the client size.
    EXPECT_EQ(style & WS_CAPTION, 0);
    EXPECT_EQ(style & (WS_CLIPSIBLINGS | WS_CLIPCHILDREN), WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    RECT whole = {};
    RECT client = {};
    GetWindowRect(handle, &whole);
    GetClientRect(handle, &client);
    EXPECT_EQ(whole.right - whole.left, client.right);
    EXPECT_EQ(whole.bottom - whole.top, client.bottom);

    EXPECT_EQ(window.SendMessage(WM_NCACTIVATE, FALSE, 0), TRUE);
    EXPECT_EQ(window.SendMessage(WM_NCACTIVATE, TRUE, 0), FALSE);

    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(handle, MONITOR_DEFAULTTONEAREST), &monitor);
    MINMAXINFO sizes = {};
    // A maximised window should fill the work area; ptMaxPosition is relative to the monitor, so
    // with a 40-pixel taskbar at the top it is 40 in y.
    window.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&sizes));
    const RECT& work = monitor.rcWork;
    EXPECT_EQ(sizes.ptMaxSize.x, work.right - work.left);
    EXPECT_EQ(sizes.ptMaxSize.y, work.bottom - work.top);
    EXPECT_EQ(sizes.ptMaxPosition.x, work.left - monitor.rcMonitor.left);
    EXPECT_EQ(sizes.ptMaxPosition.y, work.top - monitor.rcMonitor.top);
}

TEST_F(WindowTest, ShowWithoutFocusLeavesTheActiveWindowAlone) {
    // Show(true, true) activates the window, while Show(true, false) shows the second window but
    // leaves the active window as it was.
    window.Show(true, true);
    EXPECT_EQ(GetActiveWindow(), window.Handle());
    TestWindow other("UI_Other.xml");
    ASSERT_TRUE(other.CreateHidden());
    other.Show(true, false);
    EXPECT_TRUE(IsWindowVisible(other.Handle()));
    EXPECT_EQ(GetActiveWindow(), window.Handle());
    other.Show(false);
    EXPECT_FALSE(IsWindowVisible(other.Handle()));
}

// The button is marked as floating so it does not change the page's layout, and it is added to
// page0 by name.
uifw::CControlUI* AddWindowButton(TestWindow& window, const char* name) {
    auto* button = new uifw::CButtonUI;
    button->SetName(name);
    button->SetAttribute("float", "true");
    static_cast<uifw::CContainerUI*>(window.Find("page0"))->Add(button);
    return button;
}

// Buttons with these names act on the window itself. The clicks go straight through SendNotice
// because the floating buttons have no place to click. Maximising swaps which of maxbtn and
// restorebtn is visible, and closebtn ends the modal loop with code 1.
TEST_F(WindowTest, ButtonsNamedForTheWindowActOnIt) {
    uifw::CControlUI* maximise = AddWindowButton(window, "maxbtn");
    uifw::CControlUI* restore = AddWindowButton(window, "restorebtn");
    window.Show(true, true);
    window.Manager().SendNotice(maximise, "click");
    ASSERT_TRUE(IsZoomed(window.Handle()));
    EXPECT_FALSE(maximise->IsVisible());
    EXPECT_TRUE(restore->IsVisible());
    // Maximised, the client area covers the work area.
    const RECT work = WorkAreaOf(window.Handle());
    RECT client = {};
    GetClientRect(window.Handle(), &client);
    EXPECT_EQ(client.right, work.right - work.left);
    EXPECT_EQ(client.bottom, work.bottom - work.top);

    window.Manager().SendNotice(restore, "click");
    EXPECT_FALSE(IsZoomed(window.Handle()));
    EXPECT_TRUE(maximise->IsVisible());
    EXPECT_FALSE(restore->IsVisible());

    window.Manager().SendNotice(AddWindowButton(window, "minbtn"), "click");
    EXPECT_TRUE(IsIconic(window.Handle()));
    window.Manager().SendNotice(AddWindowButton(window, "closebtn"), "click");
    EXPECT_EQ(window.RunModal(), 1u);
}

// With no owner, the window is centred on the work area to within a pixel of rounding. Owned, the
// 100 x 50 window is centred over its 300 x 200 owner: 50 + (300 - 100) / 2 = 150 and 60 + (200 -
// 50) / 2 = 135. With the owner moved to -280, -190, centring would give -180, -115, which is
// clamped to the work area's corner.
TEST_F(WindowTest, CentreOnMonitorCentresOverTheWorkAreaOrTheOwner) {
    window.CentreOnMonitor();
    RECT rect = {};
    GetWindowRect(window.Handle(), &rect);
    const RECT work = WorkAreaOf(window.Handle());
    EXPECT_NEAR((rect.left + rect.right) / 2.0, (work.left + work.right) / 2.0, 1.0);
    EXPECT_NEAR((rect.top + rect.bottom) / 2.0, (work.top + work.bottom) / 2.0, 1.0);
    EXPECT_EQ(rect.right - rect.left, 300);

    TestWindow owned("UI_Other.xml");  // 100 x 50
    ASSERT_TRUE(owned.CreateHidden(window.Handle()));
    SetWindowPos(window.Handle(), nullptr, work.left + 50, work.top + 60, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    owned.CentreOnMonitor();
    GetWindowRect(owned.Handle(), &rect);
    EXPECT_EQ(rect.left, work.left + 50 + 100);
    EXPECT_EQ(rect.top, work.top + 60 + 75);
    // Never outside the work area, whatever the owner does.
    SetWindowPos(window.Handle(), nullptr, work.left - 280, work.top - 190, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    owned.CentreOnMonitor();
    GetWindowRect(owned.Handle(), &rect);
    EXPECT_EQ(rect.left, work.left);
    EXPECT_EQ(rect.top, work.top);
}

// Makes the protected EnableShadow callable from the test.
class ShadowedWindow : public TestWindow {
public:
    ShadowedWindow() : TestWindow("UI_Test.xml") {}
    using uifw::CWindowBaseUI::EnableShadow;
};

// Initialize registers UIShadowWnd and still succeeds when the class is already there. No shadow
// window exists until shadowing is enabled on a shown window. The shadow is owned by the host,
// reaches past it on both sides and hides along with it. Being owned and not a child, it is
// top-level, so FindWindowExW with a null parent finds it.
TEST(ShadowTest, StartUpRegistersTheClassAndEnablingAttachesAShadow) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    EXPECT_TRUE(uifw::CShadowWindow::Initialize(instance));
    EXPECT_TRUE(uifw::CShadowWindow::Initialize(instance));  // once more: already there
    WNDCLASSEXW shadowClass = {};
    shadowClass.cbSize = sizeof shadowClass;
    ASSERT_TRUE(GetClassInfoExW(instance, L"UIShadowWnd", &shadowClass));
    EXPECT_EQ(shadowClass.style, static_cast<UINT>(CS_HREDRAW | CS_VREDRAW));

    ShadowedWindow window;
    ASSERT_TRUE(window.CreateHidden());
    EXPECT_EQ(FindWindowExW(nullptr, nullptr, L"UIShadowWnd", nullptr), nullptr);
    window.Show(true, false);
    window.EnableShadow(true, RGB(0, 0, 0));
    const HWND shadow = FindWindowExW(nullptr, nullptr, L"UIShadowWnd", nullptr);
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(GetWindow(shadow, GW_OWNER), window.Handle());
    RECT host = {};
    RECT around = {};
    GetWindowRect(window.Handle(), &host);
    GetWindowRect(shadow, &around);
    EXPECT_LT(around.left, host.left);
    EXPECT_GT(around.right, host.right);
    window.Show(false);
    EXPECT_FALSE(IsWindowVisible(shadow));
}

}  // namespace
