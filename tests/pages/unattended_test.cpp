#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pages/exit_codes.h"
#include "pages/run_report.h"
#include "pages/ui_custom_install.h"
#include "platform/ansi_text.h"
#include "platform/file_utils.h"
#include "tests/pages/page_test_support.h"
#include "tests/support/test_support.h"

namespace {

const std::string kDamaged = "安装包已损坏，请重新下载。";
const std::string kChinesePath = "Quxlan苹果桌面版不支持中文路径安装，请重新选择路径!";

// The windows this thread creates while it lives, by title, and whether
// each was visible from its creation. A hook procedure has no context of
// its own, hence the one recorder at a time.
class CreationRecorder {
public:
    struct Created {
        std::wstring title;
        bool visible;
    };

    CreationRecorder() {
        current_ = this;
        hook_ = SetWindowsHookExW(WH_CBT, &Record, nullptr, GetCurrentThreadId());
    }
    ~CreationRecorder() {
        if (hook_ != nullptr) UnhookWindowsHookEx(hook_);
        current_ = nullptr;
    }
    CreationRecorder(const CreationRecorder&) = delete;
    CreationRecorder& operator=(const CreationRecorder&) = delete;

    bool Hooked() const { return hook_ != nullptr; }
    const std::vector<Created>& Windows() const { return created_; }

private:
    static LRESULT CALLBACK Record(int code, WPARAM window, LPARAM details) {
        if (code == HCBT_CREATEWND && current_ != nullptr) {
            const CREATESTRUCTW* create = reinterpret_cast<CBT_CREATEWNDW*>(details)->lpcs;
            const bool named = create->lpszName != nullptr && !IS_INTRESOURCE(create->lpszName);
            current_->created_.push_back({named ? create->lpszName : L"", (create->style & WS_VISIBLE) != 0});
        }
        return CallNextHookEx(nullptr, code, window, details);
    }

    static CreationRecorder* current_;
    HHOOK hook_ = nullptr;
    std::vector<Created> created_;
};

CreationRecorder* CreationRecorder::current_ = nullptr;

}  // namespace

// The pages' windows only lend their controls to the host's window: made
// visible, each would be mapped at the screen's corner for a moment, and a
// silent run would show a window after all.
TEST(PageHostWindows, PagesAreCreatedHidden) {
    TestHost test;
    CreationRecorder recorder;
    ASSERT_TRUE(recorder.Hooked());
    test.Host().ShowPage("UI_CustomInstall");
    test.Host().ShowPage("UI_Installing");

    std::vector<std::wstring> pages;
    for (const CreationRecorder::Created& window : recorder.Windows()) {
        if (window.title == L"UI_CustomInstall" || window.title == L"UI_Installing") {
            pages.push_back(window.title);
        }
        EXPECT_FALSE(window.visible) << "made visible: " << Utf8FromWide(window.title);
    }
    EXPECT_EQ(pages, (std::vector<std::wstring>{L"UI_CustomInstall", L"UI_Installing"}));
}

// A damaged installer file ends the run at the install click: before the
// installing page, before any process is stopped or folder made; only the
// work folder of this run goes. With windows a box says so, silently only
// the exit code does.
TEST(PageHostIntegrity, DamagedFileIsRefusedBeforeAnyChange) {
    const struct {
        PayloadIntegrity integrity;
        bool silent;
    } cases[] = {{PayloadIntegrity::Altered, false},
                 {PayloadIntegrity::Truncated, true},
                 {PayloadIntegrity::NoRecord, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(PayloadIntegrityName(c.integrity));
        TempFolder parent;
        TestHost test(c.integrity);
        test.Host().Report().Configure(c.silent, nullptr);
        SetMinimumInstallSpace("0");
        const std::string installDir = parent.File("VERezodadod");
        test.Host().Options().installDir = installDir;
        ASSERT_TRUE(WorkFolderExists());

        test.ClickWelcome("btn_install");
        const int exitCode = test.WaitForExitCode();

        // A silent run's seams show no box; only the exit code tells.
        if (c.silent) {
            EXPECT_EQ(exitCode, kExitDamagedInstaller);
        } else {
            ASSERT_EQ(Seams().boxes.size(), 1u);
            EXPECT_EQ(Seams().boxes[0].text, kDamaged);
            EXPECT_EQ(Seams().boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONERROR));
            EXPECT_EQ(exitCode, 1);
        }
        EXPECT_EQ(test.Host().InstallingPage(), nullptr);
        EXPECT_FALSE(DirectoryExists(installDir));
        EXPECT_FALSE(WorkFolderExists());
        CreateWorkFolderFiles();
    }
}

// The check starts by itself once the welcome page has painted, and its
// answer is used at the click without checking again.
TEST(PageHostIntegrity, CheckRunsOnceAfterTheFirstPaint) {
    TestHost test;
    EXPECT_TRUE(test.Host().PayloadIntact());
    EXPECT_TRUE(test.Host().PayloadIntact());
    EXPECT_EQ(Seams().payloadChecks, 1);
}

// /D= is what the custom page shows and returns to; a Chinese folder from
// the command line is refused like one the user picked, from either page.
TEST(PageHostCommandLine, FolderIsProposedAndChecked) {
    TestHost test;
    test.Host().ProposeInstallDir("C:\\Apps\\Q Desk");
    EXPECT_EQ(test.Host().InstallDir(), "C:\\Apps\\Q Desk");
    test.ClickWelcome("btn_custom_install");
    ASSERT_EQ(test.CurrentTab(), 1);
    EXPECT_EQ(test.Custom("edit_path")->GetText(), "C:\\Apps\\Q Desk");
    Seams().chosenFolder = "D:\\Games";
    test.ClickCustom("btn_browser");
    test.ClickCustom("btn_return");
    EXPECT_EQ(test.Host().InstallDir(), "C:\\Apps\\Q Desk");
    EXPECT_EQ(test.Custom("edit_path")->GetText(), "C:\\Apps\\Q Desk");

    TestHost chinese;
    SetMinimumInstallSpace("0");
    chinese.Host().Report().Configure(true, nullptr);
    chinese.Host().ProposeInstallDir("C:\\中文\\VERezodadod");
    chinese.ClickWelcome("btn_install");
    EXPECT_EQ(chinese.CurrentTab(), 1);
    EXPECT_EQ(chinese.Custom("l_info")->GetText(), kChinesePath);
    EXPECT_EQ(chinese.Host().InstallingPage(), nullptr);
    chinese.Host().CloseInstaller(1);
    EXPECT_EQ(chinese.WaitForExitCode(), kExitFolderRefused);
}

// Cleared options show cleared on the custom page.
TEST(PageHostCommandLine, ClearedOptionsShowCleared) {
    TestHost test;
    test.Host().Options().createDesktopShortcut = 0;
    test.Host().Options().autoRun = 0;
    test.ClickWelcome("btn_custom_install");
    EXPECT_FALSE(test.IsChecked(test.Custom("btn_cb_shortcut")));
    EXPECT_TRUE(test.IsChecked(test.Custom("btn_cb_Launchbar")));
    EXPECT_FALSE(test.IsChecked(test.Custom("btn_cb_autorun")));
}

// A silent run ends with the first failure recorded; a run with windows
// keeps the code its close gives.
TEST(RunReport, SilentRunEndsWithItsFirstFailure) {
    const struct {
        bool silent;
        int failures[2];
        unsigned int windowCode;
        unsigned int expected;
    } cases[] = {
        {false, {-1, -1}, 1, 1},
        {false, {kExitLowDiskSpace, -1}, 0, 0},
        {true, {-1, -1}, 0, 0},
        {true, {kExitLowDiskSpace, -1}, 1, kExitLowDiskSpace},
        {true, {kExitRollbackDone, kExitDamagedInstaller}, 1, kExitRollbackDone},
    };
    for (const auto& c : cases) {
        CRunReport report;
        report.Configure(c.silent, nullptr);
        for (const int failure : c.failures) {
            if (failure >= 0) report.Fail(failure, "step", "why");
        }
        EXPECT_EQ(report.EndCode(c.windowCode), c.expected);
    }
    EXPECT_EQ(ExtractionExitCode(-1), 31);
    EXPECT_EQ(ExtractionExitCode(-6), 36);
}
