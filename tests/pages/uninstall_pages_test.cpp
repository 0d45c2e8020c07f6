/*
 * Drives the real uninstaller window through its pages, with every platform call replaced by fakes
 * that write into one shared record. UninstallWindow resets that record and loads the skin. It
 * then builds the window with a removal that reports 0, 40 and 100 percent. Tests click controls
 * by name or post keys, then pump messages until the wanted page shows. The suites check that
 * removal starts only once nothing is reported running, that each way out hands one exit code to
 * both the end seam and the report callback, and that nothing ends the window while removal runs.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "app/skin_resource.h"
#include "pages/ui_uninstall.h"
#include "pages/uninstall_exit_codes.h"
#include "pages/uninstall_texts.h"
#include "tests/pages/page_test_support.h"
#include "uifw/fatal_exit.h"
#include "uifw/label.h"

namespace {

constexpr DWORD kWindowStyle = 0x96CA0000;
// The display name given to the window; the question and the close prompt are both expected to
// embed it.
const std::string kDisplayName = "Quxlan苹果桌面版";

// What the uninstaller's pages asked of the platform, and what the fakes answer.
struct UninstallSeamRecord {
    // Texts and types of every message box shown, in order; the tests read index 0 for the close
    // question.
    std::vector<std::string> boxTexts;
    std::vector<UINT> boxTypes;
    // What every fake box returns, whatever its text.
    int boxAnswer = IDOK;
    // Names FakeRunning reports; FakeStop empties it only on success, so a later running check
    // finds nothing.
    std::vector<std::string> running;
    bool stopSucceeds = true;
    // Counts stop attempts, successful or not.
    int stopCalls = 0;
    // Every code passed to the end seam; each way out is expected to add exactly one, and a
    // refused removal none.
    std::vector<UINT> exitCodes;
};

// A function-local static, because the fakes are plain function pointers that cannot capture
// anything; each UninstallWindow resets it.
UninstallSeamRecord& Record() {
    static UninstallSeamRecord record;
    return record;
}

// Records each box and answers with boxAnswer; the owner and title are ignored.
int FakeBox(HWND, const char* text, const char*, UINT type) {
    Record().boxTexts.push_back(text);
    Record().boxTypes.push_back(type);
    return Record().boxAnswer;
}
std::vector<std::string> FakeRunning() { return Record().running; }
// Clears running only when stopSucceeds, so in the RunningDoesNotEnd case the product is still
// listed after the stop.
bool FakeStop(unsigned) {
    ++Record().stopCalls;
    if (Record().stopSucceeds) Record().running.clear();
    return Record().stopSucceeds;
}
// Records the code instead of ending the process, so the test carries on after a way out.
void FakeEnd(UINT exitCode) { Record().exitCodes.push_back(exitCode); }

// Installed as the fatal exit handler, so the framework giving up becomes a test failure instead
// of ending the run.
void FailOnFatalExit(const char* text, const char*, UINT) {
    ADD_FAILURE() << "the framework gave up: " << text;
}

// The real window with fake seams and a removal that reports three steps and
// answers `complete`; it waits for `release` when one is given, so that a
// test can act while it runs.
class UninstallWindow {
public:
    explicit UninstallWindow(bool complete = true, HANDLE release = nullptr) {
        // Reset first, because the record is static and outlives each test.
        Record() = UninstallSeamRecord();
        uifw::SetFatalExitHandler(&FailOnFatalExit);
        EXPECT_TRUE(LoadSkinResource(GetModuleHandleW(nullptr)));
        // The work counts its runs. Given a release event, it blocks at 40 percent for up to ten
        // seconds. NothingEndsTheUninstallerWhileItRemoves keeps pumping and clicking meanwhile,
        // so the work cannot be running on the test thread.
        const UninstallWork work = [this, complete, release](const PercentReport& percent) {
            ++workRuns;
            for (int value : {0, 40, 100}) {
                percent(value);
                if (release != nullptr && value == 40) WaitForSingleObject(release, 10000);
            }
            return complete;
        };
        // The last argument collects every code the window reports, to be compared with what the
        // end seam received.
        window_ = std::make_unique<UI_Uninstall>(
            UninstallSeams{&FakeBox, &FakeRunning, &FakeStop, &FakeEnd}, kDisplayName,
            "C:\\Q Desk", work, [this](UINT code) { reported.push_back(code); });
        // Create must yield a window; the pump then handles what creation queued before any test
        // reads or clicks controls.
        EXPECT_NE(window_->Create(nullptr, "RIZededevUninstall", kWindowStyle, WS_EX_WINDOWEDGE),
                  nullptr);
        PumpMessages();
    }
    ~UninstallWindow() {
        // The window goes first, and the pump afterwards drains anything its destruction left
        // queued.
        window_.reset();
        PumpMessages();
    }

    UI_Uninstall& Window() { return *window_; }
    // A missing name is a test failure and yields null; Text then gives empty text and Click does
    // nothing.
    uifw::CControlUI* Control(const char* name) {
        uifw::CControlUI* control = window_->Manager().FindControlByName(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    std::string Text(const char* name) {
        uifw::CControlUI* control = Control(name);
        return control != nullptr ? control->GetText() : std::string();
    }
    void Click(const char* name) {
        uifw::CControlUI* control = Control(name);
        if (control == nullptr) return;
        const RECT& place = control->GetPos();
        // Mouse messages aim at the centre of the control's rectangle; for example, left 10, right
        // 90, top 20 and bottom 40 give the point (50, 30).
        const LPARAM at = MAKELPARAM((place.left + place.right) / 2, (place.top + place.bottom) / 2);
        const HWND handle = window_->Handle();
        SendMessageW(handle, WM_MOUSEMOVE, 0, at);
        SendMessageW(handle, WM_LBUTTONDOWN, MK_LBUTTON, at);
        // The button-down may already have ended the window, so the button-up goes only to a
        // handle that still names a window.
        if (IsWindow(handle)) SendMessageW(handle, WM_LBUTTONUP, 0, at);
        PumpMessages();
    }
    // Handles messages until the result page shows or two seconds have passed.
    bool WaitForPage(int page) {
        // 200 rounds of 10 ms make the two seconds. Pages are numbered 0 for the question, 1 while
        // removing and 2 for the result.
        for (int i = 0; i < 200 && window_->ShownPage() != page; ++i) {
            PumpMessages();
            Sleep(10);
        }
        return window_->ShownPage() == page;
    }

    // Atomic because the removal work increments it while the test thread reads it.
    std::atomic<int> workRuns{0};
    // Codes the window passed to its report callback, in order.
    std::vector<UINT> reported;

private:
    std::unique_ptr<UI_Uninstall> window_;
};

// The first page shown is the question, with the display name placed into its text.
TEST(UninstallPages, TheQuestionNamesTheProduct) {
    UninstallWindow window;
    EXPECT_EQ(window.Window().ShownPage(), 0);
    EXPECT_EQ(window.Text("l_question"), "确定要卸载Quxlan苹果桌面版吗？");
}

// What happens on the uninstall click with the product running or not.
struct RunningCase {
    // Becomes the test's name through the name generator.
    const char* name;
    bool running;
    int answer;         // the close question's answer
    bool stopSucceeds;
    int boxes;          // boxes shown
    int stopCalls;
    // Whether removal runs and the result page appears.
    bool removes;
};

class UninstallClick : public ::testing::TestWithParam<RunningCase> {};

// NotRunning shows no box and removes at once. RunningClosed shows one box, answers IDOK, stops
// once and removes. RunningCancelled answers IDCANCEL, so nothing is stopped and page 0 stays.
// RunningDoesNotEnd stops but stays listed, so a second box shows and removal never starts.
TEST_P(UninstallClick, RemovesOnlyWithTheProductClosed) {
    const RunningCase& item = GetParam();
    UninstallWindow window;
    // Set after construction, because the constructor resets the record.
    if (item.running) Record().running = {"VERezodadod.exe"};
    Record().boxAnswer = item.answer;
    Record().stopSucceeds = item.stopSucceeds;
    window.Click("btn_uninstall");

    // Only the first box's text and type are fixed; the second box in RunningDoesNotEnd is only
    // counted.
    EXPECT_EQ(static_cast<int>(Record().boxTexts.size()), item.boxes);
    if (item.boxes > 0) {
        EXPECT_EQ(Record().boxTexts[0],
                  "检测到Quxlan苹果桌面版正在运行，\n是否关闭Quxlan苹果桌面版并继续卸载?");
        EXPECT_EQ(Record().boxTypes[0], UINT{MB_OKCANCEL | MB_ICONQUESTION});
    }
    EXPECT_EQ(Record().stopCalls, item.stopCalls);
    if (item.removes) {
        EXPECT_TRUE(window.WaitForPage(2));
        EXPECT_EQ(window.workRuns, 1);
        // Once page 2 is up, the percent label must show the last reported value.
        EXPECT_EQ(window.Text("l_percent"), "100%");
    } else {
        // One more pump lets any queued step happen before asserting that nothing started.
        PumpMessages();
        EXPECT_EQ(window.Window().ShownPage(), 0);
        EXPECT_EQ(window.workRuns, 0);
        EXPECT_TRUE(Record().exitCodes.empty());
    }
}

// The generator turns each case's name field into its test name, so names must be unique and valid
// gtest identifiers.
INSTANTIATE_TEST_SUITE_P(
    Cases, UninstallClick,
    ::testing::Values(RunningCase{"NotRunning", false, IDOK, true, 0, 0, true},
                      RunningCase{"RunningClosed", true, IDOK, true, 1, 1, true},
                      RunningCase{"RunningCancelled", true, IDCANCEL, true, 1, 0, false},
                      RunningCase{"RunningDoesNotEnd", true, IDOK, false, 2, 1, false}),
    [](const ::testing::TestParamInfo<RunningCase>& info) { return std::string(info.param.name); });

// How each way out ends the uninstaller.
struct EndCase {
    const char* name;
    // Runs removal first, so the way out is taken on the result page.
    bool uninstallFirst;
    // What the removal answers, which picks between the done and items-left codes.
    bool complete;
    const char* how;  // a control to click, or "Escape" / "AltF4"
    UINT exitCode;
};

class UninstallEnd : public ::testing::TestWithParam<EndCase> {};

// Every way out must give exactly one code to the end seam and the same one to the report
// callback; from the question page nothing is removed.
TEST_P(UninstallEnd, EndsWithTheResultsCode) {
    const EndCase& item = GetParam();
    UninstallWindow window(item.complete);
    if (item.uninstallFirst) {
        window.Click("btn_uninstall");
        ASSERT_TRUE(window.WaitForPage(2));
        EXPECT_EQ(window.Text("l_headline"), item.complete ? "卸载完成" : "卸载未全部完成");
    }
    // Escape and Alt+F4 are posted as keystrokes, and any other value names a control to click.
    const std::string how = item.how;
    const HWND handle = window.Window().Handle();
    if (how == "Escape") {
        PostMessageW(handle, WM_KEYDOWN, VK_ESCAPE, 0);
    } else if (how == "AltF4") {
        // KF_ALTDOWN shifted into the high word sets lParam's context bit, marking F4 as pressed
        // with Alt held.
        PostMessageW(handle, WM_SYSKEYDOWN, VK_F4, static_cast<LPARAM>(KF_ALTDOWN) << 16);
    } else {
        window.Click(item.how);
    }
    // The posted keys are only handled by this pump.
    PumpMessages();
    EXPECT_EQ(Record().exitCodes, std::vector<UINT>{item.exitCode});
    EXPECT_EQ(window.reported, std::vector<UINT>{item.exitCode});
    EXPECT_EQ(window.workRuns, item.uninstallFirst ? 1 : 0);
}

// Every exit from the question page gives kUninstallCancelled. On the result page the code follows
// complete: kUninstallDone when removal answered true, kUninstallItemsLeft when false.
INSTANTIATE_TEST_SUITE_P(
    Cases, UninstallEnd,
    ::testing::Values(EndCase{"Cancel", false, true, "btn_cancel", kUninstallCancelled},
                      EndCase{"CloseOnQuestion", false, true, "btn_close", kUninstallCancelled},
                      EndCase{"EscapeOnQuestion", false, true, "Escape", kUninstallCancelled},
                      EndCase{"AltF4OnQuestion", false, true, "AltF4", kUninstallCancelled},
                      EndCase{"Finish", true, true, "btn_finish", kUninstallDone},
                      EndCase{"CloseOnResult", true, true, "btn_close_finished", kUninstallDone},
                      EndCase{"AltF4OnResult", true, true, "AltF4", kUninstallDone},
                      EndCase{"FinishWithItemsLeft", true, false, "btn_finish",
                              kUninstallItemsLeft},
                      EndCase{"AltF4WithItemsLeft", true, false, "AltF4", kUninstallItemsLeft}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

// The release event holds removal at 40 percent. Escape, a close command and the close button are
// tried then, and none may end the window or leave page 1. Setting the event lets removal go on to
// the result page.
TEST(UninstallPages, NothingEndsTheUninstallerWhileItRemoves) {
    // Manual-reset and initially unset, so the work blocks until SetEvent.
    const HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    UninstallWindow window(true, release);
    window.Click("btn_uninstall");
    ASSERT_TRUE(window.WaitForPage(1));
    // Gives the 40 percent report up to half a second to reach the label.
    for (int i = 0; i < 50 && window.Text("l_percent") != "40%"; ++i) {
        PumpMessages();
        Sleep(10);
    }
    EXPECT_EQ(window.Text("l_percent"), "40%");
    const HWND handle = window.Window().Handle();
    PostMessageW(handle, WM_KEYDOWN, VK_ESCAPE, 0);
    PostMessageW(handle, WM_SYSCOMMAND, SC_CLOSE, 0);
    window.Click("btn_close_uninstalling");
    PumpMessages();
    EXPECT_TRUE(Record().exitCodes.empty());
    EXPECT_EQ(window.Window().ShownPage(), 1);
    SetEvent(release);
    EXPECT_TRUE(window.WaitForPage(2));
    // Closed only after page 2 shows, since the work waits on it until then.
    CloseHandle(release);
}

}  // namespace
