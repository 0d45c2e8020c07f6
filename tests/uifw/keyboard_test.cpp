// The keyboard without a mouse: Tab order, Space as a click, Enter as
// nothing, the path field's own keys and the focus mark.
#include "tests/uifw/uifw_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr DWORD kFocusColour = 0xFF00FF;  // the test layout's focuscolor

// A key as the message loop offers it to the window (to its path field's
// native control while that has the focus): true when the framework used
// it; otherwise it is dispatched as the loop would.
bool Press(TestWindow& window, WPARAM key, bool shift = false, bool repeat = false) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(keys);
    MSG message = {};
    const HWND focused = GetFocus();
    message.hwnd = focused != nullptr && IsChild(window.Handle(), focused) ? focused
                                                                             : window.Handle();
    message.message = WM_KEYDOWN;
    message.wParam = key;
    message.lParam = repeat ? (1 << 30) | 1 : 1;
    const bool used = uifw::CWindowManagerUI::TranslateMessage(&message);
    if (!used) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
        PumpMessages();
    }
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
    return used;
}

class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.CreateHidden());
        window.Manager().AddNotifier(&recorder);
    }

    bool Press(WPARAM key, bool shift = false, bool repeat = false) {
        return ::Press(window, key, shift, repeat);
    }
    uifw::CControlUI* Focus() { return window.Manager().GetFocus(); }

    TestWindow window{"UI_Test.xml"};
    NoticeRecorder recorder;
};

// The disabled button, the labels and the progress bar are passed over.
TEST_F(KeyboardTest, TabWalksEnabledControlsInLayoutOrderAndWraps) {
    const std::vector<std::string> forward = {"btn_band", "btn_ok", "opt_check", "edit_name",
                                              "btn_band"};
    for (const std::string& name : forward) {
        EXPECT_TRUE(Press(VK_TAB));
        EXPECT_EQ(window.Find(name.c_str()), Focus()) << name;
    }
    EXPECT_TRUE(Press(VK_TAB, true));
    EXPECT_EQ(window.Find("edit_name"), Focus());
    // Typing in the path field: Tab still leaves it, from its native control.
    ASSERT_NE(static_cast<uifw::CEditUI*>(window.Find("edit_name"))->GetNativeWindow(), nullptr);
    EXPECT_TRUE(Press(VK_TAB, true));
    EXPECT_EQ(window.Find("opt_check"), Focus());
    EXPECT_EQ(static_cast<uifw::CEditUI*>(window.Find("edit_name"))->GetNativeWindow(), nullptr);

    // The other page has nothing to stop at.
    static_cast<uifw::CTabLayoutUI*>(window.Find("tabs"))->ShowTab(1, false);
    EXPECT_TRUE(Press(VK_TAB));
    EXPECT_EQ(nullptr, Focus());
}

TEST_F(KeyboardTest, SpaceSendsWhatAClickSends) {
    const struct {
        const char* name;
        int tabs;
        std::vector<std::string> notices;
    } cases[] = {
        {"btn_ok", 2, {"click btn_ok"}},
        {"opt_check", 3, {"click opt_check", "selectchanged opt_check"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window.Manager().SetFocus(nullptr);
        for (int i = 0; i < c.tabs; ++i) Press(VK_TAB);
        ASSERT_EQ(window.Find(c.name), Focus());
        recorder.seen.clear();
        EXPECT_TRUE(Press(VK_SPACE));
        EXPECT_EQ(c.notices, recorder.Summary());
        // A held key repeats: it clicks once.
        recorder.seen.clear();
        EXPECT_TRUE(Press(VK_SPACE, false, true));
        EXPECT_TRUE(recorder.Summary().empty());
    }
    EXPECT_FALSE(static_cast<uifw::COptionUI*>(window.Find("opt_check"))->IsChecked());
}

TEST_F(KeyboardTest, EnterDoesNothingAndThePathFieldTypesSpace) {
    Press(VK_TAB);
    Press(VK_TAB);
    recorder.seen.clear();
    EXPECT_FALSE(Press(VK_RETURN));
    EXPECT_TRUE(recorder.Summary().empty());
    EXPECT_TRUE(IsWindow(window.Handle()));

    Press(VK_TAB);
    Press(VK_TAB);
    ASSERT_EQ(window.Find("edit_name"), Focus());
    EXPECT_FALSE(Press(VK_SPACE));
}

// Sets whether Windows shows keyboard cues always, for this process, and
// puts the earlier setting back.
class ScopedKeyboardCues {
public:
    explicit ScopedKeyboardCues(bool always) {
        SystemParametersInfoW(SPI_GETKEYBOARDCUES, 0, &earlier_, 0);
        Set(always ? TRUE : FALSE);
    }
    ~ScopedKeyboardCues() { Set(earlier_); }
    ScopedKeyboardCues(const ScopedKeyboardCues&) = delete;
    ScopedKeyboardCues& operator=(const ScopedKeyboardCues&) = delete;

private:
    static void Set(BOOL always) {
        void* value = reinterpret_cast<void*>(static_cast<INT_PTR>(always));
        SystemParametersInfoW(SPI_SETKEYBOARDCUES, 0, value, 0);
    }
    BOOL earlier_ = FALSE;
};

// Windows' own rule: hidden until the keyboard is used, unless the user
// asked for keyboard cues always (Wine's default).
TEST(FocusMark, ComesWithTheKeyboardOrAlways) {
    for (const bool always : {false, true}) {
        SCOPED_TRACE(always ? "cues always" : "cues with the keyboard");
        const ScopedKeyboardCues cues(always);
        TestWindow window{"UI_Test.xml"};
        ASSERT_TRUE(window.CreateHidden());
        window.Manager().SetFocus(window.Find("btn_ok"));  // as a page shows its main button
        EXPECT_EQ(always, window.Manager().ShowsFocusMark());
    }
}

TEST(FocusMark, RingsTheFocusedControl) {
    const ScopedKeyboardCues cues(false);
    TestWindow window{"UI_Test.xml"};
    ASSERT_TRUE(window.CreateHidden());
    uifw::CControlUI* ok = window.Find("btn_ok");
    const RECT mark = window.Manager().GetFocusMarkRect(*ok);
    // Left of btn_ok (20,120 80x30): its ring, outside the button.
    EXPECT_LT(mark.left, ok->GetPos().left);
    const int x = mark.left;
    const int y = (mark.top + mark.bottom) / 2;

    window.Manager().SetFocus(ok);  // as a page shows its main button
    EXPECT_FALSE(window.Manager().ShowsFocusMark());
    EXPECT_NE(kFocusColour, PaintedPixels(window.Manager()).At(x, y));

    Press(window, VK_TAB, true);
    Press(window, VK_TAB);
    ASSERT_EQ(ok, window.Manager().GetFocus());
    EXPECT_TRUE(window.Manager().ShowsFocusMark());
    const PaintedPixels pixels(window.Manager());
    EXPECT_EQ(kFocusColour, pixels.At(x, y));
    EXPECT_EQ(kFocusColour, pixels.At((mark.left + mark.right) / 2, mark.top));
    EXPECT_NE(kFocusColour, pixels.At(x, mark.top - 1));
}

}  // namespace
