/*
 * Checks each installer page as assistive software sees it, through the host window's IAccessible
 * client object. ExpectTree compares the child count and each child's name, role, masked states
 * and place with a table for that page. Further tests drive default actions, hit tests and focus,
 * and record window events through an out-of-context hook while messages are pumped. A keyboard
 * test walks the custom page with Tab and Shift+Tab. ClientObject turns screen coordinates into
 * client ones, so the tables do not depend on where the window sits.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <oleacc.h>

#include <string>
#include <vector>

#include "actions/install_messages.h"
#include "config/install_location.h"
#include "pages/ui_installing.h"
#include "platform/com_ptr.h"
#include "platform/scoped_com.h"
#include "tests/pages/page_test_support.h"
#include "uifw/ui_text.h"

// Every page as a screen reader sees it: the host window's client object
// read through AccessibleObjectFromWindow, in this process (Wine does not
// marshal it to another one).
namespace {

constexpr LONG kFocusable = STATE_SYSTEM_FOCUSABLE;
constexpr LONG kFocused = STATE_SYSTEM_FOCUSED;
constexpr LONG kChecked = STATE_SYSTEM_CHECKED;
constexpr LONG kUnavailable = STATE_SYSTEM_UNAVAILABLE;
// The states the rows below speak of; hot and pressed follow the mouse.
constexpr LONG kComparedStates =
    kFocusable | kFocused | kChecked | kUnavailable | STATE_SYSTEM_INVISIBLE;

// In the window's client pixels.
struct Place {
    // Same shape as accLocation's answer, after it has been moved from screen to client
    // coordinates.
    LONG left;
    LONG top;
    LONG width;
    LONG height;
};

// One control as its page's layout places and names it.
struct Expected {
    // An empty name also matches a child whose get_accName fails or gives null, since TakeText
    // turns both into an empty text.
    const wchar_t* name;
    LONG role;
    // Only the bits inside kComparedStates are compared.
    LONG states;
    Place place;
};

constexpr LONG kButton = ROLE_SYSTEM_PUSHBUTTON;
constexpr LONG kCheck = ROLE_SYSTEM_CHECKBUTTON;
constexpr LONG kLink = ROLE_SYSTEM_LINK;
constexpr LONG kText = ROLE_SYSTEM_STATICTEXT;

// The hidden agreement text (re_read) is no child.
const std::vector<Expected> kWelcome = {
    {L"最小化", kButton, kFocusable, {552, 6, 19, 15}},
    {L"关闭", kButton, kFocusable, {581, 6, 19, 15}},
    {L"立即安装", kButton, kFocusable | kFocused, {215, 288, 180, 46}},
    {L"我已阅读并同意", kCheck, kFocusable | kChecked, {13, 352, 15, 15}},
    {L"《Quxlan苹果桌面版用户协议》", kLink, kFocusable, {114, 353, 150, 14}},
    {L"自定义安装＞", kLink, kFocusable, {513, 354, 75, 16}},
};

// Child ids follow row order from 1, so the path field is child 5 and the install button child 10,
// the ids later tests use.
const std::vector<Expected> kCustom = {
    {L"最小化", kButton, kFocusable, {552, 6, 19, 15}},
    {L"关闭", kButton, kFocusable, {581, 6, 19, 15}},
    {L"安装位置:", kText, 0, {20, 218, 80, 20}},
    {L"", kText, 0, {140, 218, 400, 20}},
    {L"安装位置", ROLE_SYSTEM_TEXT, kFocusable, {19, 244, 510, 34}},
    {L"浏览…", kButton, kFocusable, {538, 244, 53, 35}},
    {L"创建桌面快捷方式", kCheck, kFocusable | kChecked, {20, 285, 15, 15}},
    {L"添加到快速启动栏", kCheck, kFocusable | kChecked, {204, 285, 15, 15}},
    {L"开机启动服务", kCheck, kFocusable | kChecked, {382, 285, 15, 15}},
    {L"立即安装", kButton, kFocusable | kFocused, {215, 314, 180, 46}},
    {L"返回", kButton, kFocusable, {550, 334, 60, 30}},
};

// The close button is unavailable while installing; the percentage text is child 4 and the
// progress bar child 6.
const std::vector<Expected> kInstalling = {
    {L"最小化", kButton, kFocusable, {552, 6, 19, 15}},
    {L"关闭", kButton, kUnavailable, {581, 6, 19, 15}},
    {L"正在安装...", kText, 0, {24, 318, 150, 20}},
    {L"0%", kText, 0, {553, 318, 30, 20}},
    {L"", ROLE_SYSTEM_GRAPHIC, 0, {0, 32, 610, 228}},
    {L"安装进度", ROLE_SYSTEM_PROGRESSBAR, 0, {24, 340, 562, 10}},
};

const std::vector<Expected> kFinish = {
    {L"最小化", kButton, kFocusable, {552, 6, 19, 15}},
    {L"关闭", kButton, kFocusable, {581, 6, 19, 15}},
    {L"立即体验", kButton, kFocusable | kFocused, {240, 292, 130, 46}},
};

// Wraps a child id in the VT_I4 VARIANT that IAccessible takes; CHILDID_SELF (0) means the client
// object itself.
VARIANT Child(LONG id) {
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

// Returns the text on success and an empty text otherwise, and frees the BSTR in every case;
// SysFreeString does nothing with null.
std::wstring TakeText(HRESULT result, BSTR& text) {
    std::wstring taken = SUCCEEDED(result) && text != nullptr ? std::wstring(text) : L"";
    SysFreeString(text);
    return taken;
}

// The host's client object and the few questions the tests ask it.
class ClientObject {
public:
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a constructor; callers check
    // Valid before asking anything.
    explicit ClientObject(HWND window) : window_(window) {
        EXPECT_EQ(S_OK, AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                                   IID_IAccessible, object_.Receive()));
    }

    bool Valid() const { return static_cast<bool>(object_); }
    // Starts at -1, so a failed call shows up as a mismatch in the count check.
    LONG ChildCount() {
        LONG count = -1;
        EXPECT_EQ(S_OK, object_->get_accChildCount(&count));
        return count;
    }
    // Role, State, HitTest and Focus all write into the one variant_ member, which keeps the last
    // answer until the next call.
    LONG Role(LONG id) { return Number(object_->get_accRole(Child(id), &variant_)); }
    LONG State(LONG id) { return Number(object_->get_accState(Child(id), &variant_)); }
    std::wstring Name(LONG id) {
        BSTR text = nullptr;
        const HRESULT result = object_->get_accName(Child(id), &text);
        return TakeText(result, text);
    }
    std::wstring Value(LONG id) {
        BSTR text = nullptr;
        const HRESULT result = object_->get_accValue(Child(id), &text);
        return TakeText(result, text);
    }
    // accLocation answers in screen pixels; subtracting the client origin gives the table's
    // values, so a button at screen 652,106 with the origin at 100,100 reads as 552,6.
    Place Location(LONG id) {
        LONG left = 0, top = 0, width = 0, height = 0;
        EXPECT_EQ(S_OK, object_->accLocation(&left, &top, &width, &height, Child(id)));
        POINT origin = {0, 0};
        ClientToScreen(window_, &origin);
        return {left - origin.x, top - origin.y, width, height};
    }
    // Converts the client point to the screen first, the reverse of what Location does.
    LONG HitTest(POINT client) {
        ClientToScreen(window_, &client);
        return Number(object_->accHitTest(client.x, client.y, &variant_));
    }
    // Gives CHILDID_SELF when the window itself has the focus, as on the installing page.
    LONG Focus() { return Number(object_->get_accFocus(&variant_)); }
    // Returns the HRESULT itself, so tests can expect failure codes such as DISP_E_MEMBERNOTFOUND.
    HRESULT DoDefaultAction(LONG id) { return object_->accDoDefaultAction(Child(id)); }

private:
    // An answer of any other type fails both checks and reads as -1.
    LONG Number(HRESULT result) {
        EXPECT_EQ(S_OK, result);
        EXPECT_EQ(VT_I4, variant_.vt);
        return variant_.vt == VT_I4 ? variant_.lVal : -1;
    }

    HWND window_;
    ComPtr<IAccessible> object_;
    VARIANT variant_ = {};
};

// Child ids are one-based in row order; SCOPED_TRACE tags each failure with the row's name,
// converted to the ANSI code page, and its id.
void ExpectTree(HWND window, const std::vector<Expected>& expected) {
    ClientObject client(window);
    ASSERT_TRUE(client.Valid());
    // ASSERT on the count, so the loop never asks for ids the object does not have.
    ASSERT_EQ(static_cast<LONG>(expected.size()), client.ChildCount());
    EXPECT_EQ(ROLE_SYSTEM_CLIENT, client.Role(CHILDID_SELF));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Expected& row = expected[i];
        const LONG id = static_cast<LONG>(i) + 1;
        SCOPED_TRACE(uifw::AnsiFromWide(row.name) + " (child " + std::to_string(id) + ")");
        EXPECT_EQ(row.name, client.Name(id));
        EXPECT_EQ(row.role, client.Role(id));
        EXPECT_EQ(row.states, client.State(id) & kComparedStates);
        const Place place = client.Location(id);
        EXPECT_EQ(row.place.left, place.left);
        EXPECT_EQ(row.place.top, place.top);
        EXPECT_EQ(row.place.width, place.width);
        EXPECT_EQ(row.place.height, place.height);
    }
}

// Screen-reader events of the host window, as an out-of-context hook in
// this process hears them while messages are handled.
class WinEventRecorder {
public:
    struct Event {
        DWORD event;
        LONG child;
    };

    // The hook covers the event range from reorder to value change, which takes in focus and state
    // change, and only events from this process; with out-of-context delivery, OnEvent runs while
    // this thread pumps messages.
    explicit WinEventRecorder(HWND window) {
        window_ = window;
        // The window and the log are static because the callback gets no context pointer; clearing
        // the log drops events from any earlier recorder.
        events_.clear();
        hook_ = SetWinEventHook(EVENT_OBJECT_REORDER, EVENT_OBJECT_VALUECHANGE, nullptr, &OnEvent,
                                GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
        EXPECT_NE(hook_, nullptr);
    }
    ~WinEventRecorder() {
        if (hook_ != nullptr) UnhookWinEvent(hook_);
    }
    WinEventRecorder(const WinEventRecorder&) = delete;
    WinEventRecorder& operator=(const WinEventRecorder&) = delete;

    // Whether the event came for that child of the client object.
    static bool Heard(DWORD event, LONG child) {
        // Pumps first, so that queued events reach OnEvent before the log is searched.
        PumpMessages();
        for (const Event& seen : events_) {
            if (seen.event == event && seen.child == child) return true;
        }
        return false;
    }

private:
    static void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child,
                                 DWORD, DWORD) {
        // Keeps only client-object events of the watched window and ignores every other window and
        // object id.
        if (window == window_ && object == OBJID_CLIENT) events_.push_back({event, child});
    }

    static HWND window_;
    static std::vector<Event> events_;
    HWINEVENTHOOK hook_ = nullptr;
};

HWND WinEventRecorder::window_ = nullptr;
std::vector<WinEventRecorder::Event> WinEventRecorder::events_;

// The host as a user has it: in front, with the keyboard focus.
void GiveKeyboardFocus(HWND window) {
    // The queue is pumped before the check, since posted keys go to the window that has the focus.
    SetForegroundWindow(window);
    SetFocus(window);
    PumpMessages();
    ASSERT_EQ(window, GetFocus());
}

// Posts a key press to the window that has the keyboard focus, as the
// keyboard would, and handles it.
void PressKey(WPARAM key, bool shift = false) {
    // The current key table is kept and only the Shift entry changed, high bit 0x80 meaning
    // pressed.
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(keys);
    const HWND focused = GetFocus();
    // lParam 1 is a repeat count of one; 0xC0000001 adds the previous-state and transition bits
    // that mark a key release.
    PostMessageW(focused, WM_KEYDOWN, key, 1);
    PostMessageW(focused, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001));
    PumpMessages();
    // Shift is released again so that later presses are not read as Shift+Tab.
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
}

}  // namespace

TEST(Accessibility, EveryPageReadsAsItsLayout) {
    // COM is set up before any accessible object is asked for and stays set up for the whole test.
    ScopedComInitialize com;
    TestHost test;
    UI_HomePage& host = test.Host();
    const HWND window = test.Window();
    GiveKeyboardFocus(window);
    {
        SCOPED_TRACE("welcome");
        ExpectTree(window, kWelcome);
    }
    host.ShowPage("UI_CustomInstall");
    {
        SCOPED_TRACE("custom");
        ExpectTree(window, kCustom);
        // The path field's value must be the default folder chosen with an empty argument.
        const std::wstring folder = uifw::WideFromAnsi(ChooseDefaultInstallFolder(""));
        EXPECT_EQ(folder, ClientObject(window).Value(5));
    }
    host.ShowPage("UI_Installing");
    {
        SCOPED_TRACE("installing");
        ExpectTree(window, kInstalling);
        ClientObject client(window);
        // Nothing there to act on first: the window itself has the focus.
        EXPECT_EQ(CHILDID_SELF, client.Focus());
        EXPECT_EQ(L"0%", client.Value(6));
        // Each posted percentage is pumped, then both the bar's value and the text's name must
        // follow it, so 37 gives "37%".
        for (const int percent : {37, 99}) {
            host.InstallingPage()->PostMessage(WM_INSTALL_PROGRESS, static_cast<WPARAM>(percent));
            PumpMessages();
            EXPECT_EQ(std::to_wstring(percent) + L"%", client.Value(6));
            EXPECT_EQ(std::to_wstring(percent) + L"%", client.Name(4));
        }
        // The unavailable close button offers no default action.
        EXPECT_EQ(DISP_E_MEMBERNOTFOUND, client.DoDefaultAction(2));
    }
    host.ShowPage("UI_InstallSuccess");
    {
        SCOPED_TRACE("finish");
        ExpectTree(window, kFinish);
    }
}

// Child 3 is the install button: it holds the first focus, and the point 305,311 lies inside its
// place, 215 to 395 across and 288 to 334 down, while 300,150 hits no control.
TEST(Accessibility, DefaultActionHitTestAndFocusAnswerLikeTheMouse) {
    ScopedComInitialize com;
    TestHost test;
    const HWND window = test.Window();
    GiveKeyboardFocus(window);
    ClientObject client(window);
    EXPECT_EQ(3, client.Focus());
    EXPECT_EQ(3, client.HitTest({305, 311}));
    EXPECT_EQ(CHILDID_SELF, client.HitTest({300, 150}));

    // The agreement box: cleared as a click clears it.
    EXPECT_EQ(S_OK, client.DoDefaultAction(4));
    // Pumped so that the toggle is handled before the box and its state are read.
    PumpMessages();
    EXPECT_FALSE(test.IsChecked(test.Welcome("btn_checkbox")));
    EXPECT_EQ(0, client.State(4) & kChecked);
    EXPECT_EQ(S_OK, client.DoDefaultAction(4));
    PumpMessages();
    EXPECT_TRUE(test.IsChecked(test.Welcome("btn_checkbox")));

    // The custom-install link moves to its page, whose main button has the focus.
    EXPECT_EQ(S_OK, client.DoDefaultAction(6));
    PumpMessages();
    // Tab 1 is the custom page, and its focused install button is child 10.
    EXPECT_EQ(1, test.CurrentTab());
    EXPECT_EQ(10, client.Focus());
}

TEST(Accessibility, ScreenReadersHearFocusChecksAndPages) {
    ScopedComInitialize com;
    TestHost test;
    const HWND window = test.Window();
    GiveKeyboardFocus(window);
    WinEventRecorder events(window);
    // Tab moves the focus from the install button to the agreement box, child 4; the first Space
    // clears it, and the second sets it again before the page changes.
    PressKey(VK_TAB);
    EXPECT_TRUE(WinEventRecorder::Heard(EVENT_OBJECT_FOCUS, 4));
    PressKey(VK_SPACE);
    EXPECT_TRUE(WinEventRecorder::Heard(EVENT_OBJECT_STATECHANGE, 4));
    EXPECT_FALSE(test.IsChecked(test.Welcome("btn_checkbox")));
    PressKey(VK_SPACE);
    test.Host().ShowPage("UI_CustomInstall");
    // Showing a page must announce a reorder of the whole client object and then the focus on
    // child 10.
    EXPECT_TRUE(WinEventRecorder::Heard(EVENT_OBJECT_REORDER, CHILDID_SELF));
    EXPECT_TRUE(WinEventRecorder::Heard(EVENT_OBJECT_FOCUS, 10));
    test.Host().ShowPage("UI_Installing");
    test.Host().InstallingPage()->PostMessage(WM_INSTALL_PROGRESS, 37);
    // Heard pumps first, so the posted progress message is handled before the log is checked.
    EXPECT_TRUE(WinEventRecorder::Heard(EVENT_OBJECT_VALUECHANGE, 6));
}

// The order Tab takes on the custom page, the path field included, and back
// with Shift+Tab; Enter does nothing on a focused button.
TEST(Keyboard, TabWalksTheCustomPageInLayoutOrder) {
    // No COM here: the focus is read from the framework's window manager, not through
    // accessibility.
    TestHost test;
    const HWND window = test.Window();
    GiveKeyboardFocus(window);
    test.Host().ShowPage("UI_CustomInstall");
    uifw::CWindowManagerUI& manager = test.Host().Manager();
    // Tab from btn_install lands on btn_return first, and the ninth press wraps back round to
    // btn_install.
    const char* order[] = {"btn_return", "btn_mini",         "btn_close",
                           "edit_path",  "btn_browser",      "btn_cb_shortcut",
                           "btn_cb_Launchbar", "btn_cb_autorun", "btn_install"};
    ASSERT_EQ(test.Custom("btn_install"), manager.GetFocus());
    for (const char* name : order) {
        PressKey(VK_TAB);
        EXPECT_EQ(test.Custom(name), manager.GetFocus()) << name;
    }
    // Shift+Tab from btn_install goes back through indexes 7 down to 0, from btn_cb_autorun to
    // btn_return, the reverse of the forward walk.
    for (int i = 7; i >= 0; --i) {
        PressKey(VK_TAB, true);
        EXPECT_EQ(test.Custom(order[i]), manager.GetFocus()) << order[i];
    }
    // Enter on btn_return, where the backward walk ended, changes nothing: the page stays at tab 1
    // and no exit code is recorded.
    PressKey(VK_RETURN);
    EXPECT_EQ(1, test.CurrentTab());
    EXPECT_TRUE(Seams().exitCodes.empty());
}
