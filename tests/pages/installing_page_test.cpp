/*
 * Tests the installing page: its slide and status timers, the progress bar and percent label, its
 * buttons, the handling of a 100 percent report, the end of the runtime step and the extraction
 * error boxes. The InstallingPage fixture creates a hidden UI_Installing page in a TestHost with
 * the install folder set, and the tests drive it by sending the page's timer and install messages
 * directly. Outside effects are read back through Seams, a call log written by the programs copied
 * into the install folder, and shell folders, a report folder and an uninstall key that the test
 * replaces for its duration. The last test holds the work folder's library open so that a second
 * host cannot prepare the work folder.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "actions/install_messages.h"
#include "actions/install_report.h"
#include "config/work_folder.h"
#include "pages/ui_installing.h"
#include "platform/file_utils.h"
#include "platform/unique_handle.h"
#include "tests/actions/path_aside.h"
#include "tests/actions/user_shell_folders.h"
#include "tests/pages/page_test_support.h"
#include "tests/platform/registry_fixture.h"
#include "tests/stand_ins/call_log_reader.h"
#include "tests/stand_ins/stand_in_programs.h"
#include "tests/support/test_support.h"
#include "uifw/button.h"
#include "uifw/progress.h"

namespace {

// Caption that every error box is expected to carry.
constexpr char kTitle[] = "Quxlan苹果桌面版 安装";
// Appended after a newline to every extraction error line.
constexpr char kClosingLine[] = "请重启电脑后再次安装，程序退出!";

// The slide and status counters and the 100 percent flag belong to the
// process, not to one page: each is driven by one test only.
class InstallingPage : public ::testing::Test {
protected:
    void SetUp() override {
        test.Host().Options().installDir = installFolder.Path();
        ASSERT_TRUE(CreatePageHidden(page, test.Host(), "UI_Installing"));
    }

    uifw::CControlUI* Control(const char* name) { return page.Manager().FindControlByName(name); }

    TempFolder installFolder;
    TestHost test;
    UI_Installing page;
};

TEST_F(InstallingPage, SlidesRunPic2Pic3Pic1ThenPic2Again) {
    std::vector<std::string> slides;
    for (int tick = 0; tick < 4; ++tick) {
        // Timer id 1 drives the slides; each tick moves one picture on, so four ticks from the
        // start give pic2, pic3, pic1, pic2.
        page.SendMessage(WM_TIMER, 1);
        slides.push_back(Control("l_loading")->GetBkImage());
    }
    EXPECT_EQ((std::vector<std::string>{"image\\loading_pic2.bmp", "image\\loading_pic3.bmp",
                                        "image\\loading_pic1.bmp", "image\\loading_pic2.bmp"}),
              slides);
}

TEST_F(InstallingPage, StatusDotsCycleEveryFourTicks) {
    std::vector<std::string> texts;
    for (int tick = 0; tick < 5; ++tick) {
        // Timer id 2 drives the status dots: the fifth tick wraps back to the first text, a cycle
        // of four.
        page.SendMessage(WM_TIMER, 2);
        texts.push_back(Control("l_installing")->GetText());
    }
    EXPECT_EQ((std::vector<std::string>{"正在安装VMware ", "正在安装VMware.", "正在安装VMware..",
                                        "正在安装VMware...", "正在安装VMware "}),
              texts);
}

TEST_F(InstallingPage, ProgressMovesTheBarAndThePercentLabel) {
    const struct {
        int percent;
        int barValue;
        const char* label;
    } cases[] = {
        {0, 0, "0%"}, {37, 37, "37%"}, {99, 99, "99%"}, {250, 100, "250%"}, {-5, 0, "-5%"},
    };
    auto* bar = dynamic_cast<uifw::CProgressUI*>(Control("p_progress"));
    ASSERT_NE(nullptr, bar);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percent);
        // The percent travels in WPARAM; a negative value is cast in and is expected to come back
        // out as -5.
        page.SendMessage(WM_INSTALL_PROGRESS, static_cast<WPARAM>(c.percent));
        EXPECT_EQ(c.barValue, bar->GetValue());
        EXPECT_EQ(c.label, Control("l_percent")->GetText());
    }
}

// Minimise acts on the host; the close button, disabled by the layout, ends
// nothing even when it is activated.
TEST_F(InstallingPage, OnlyMinimiseActsOnTheHost) {
    const struct {
        const char* button;
        bool minimised;
    } cases[] = {{"btn_close", false}, {"btn_mini", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        auto* button = dynamic_cast<uifw::CButtonUI*>(Control(c.button));
        ASSERT_NE(nullptr, button);
        button->Activate();
        // IsIconic returns a BOOL, so it is compared with FALSE to get a bool.
        EXPECT_EQ(c.minimised, IsIconic(test.Window()) != FALSE);
        EXPECT_EQ(-1, test.WaitForExitCode(100));
        EXPECT_TRUE(IsWindow(page.Handle()));
    }
}

TEST_F(InstallingPage, TwoReportsOf100RunTheSecondHalfOnce) {
    const std::string installDir = installFolder.Path();
    ASSERT_TRUE(CreateDirectoryA((installDir + "\\quxlanvm").c_str(), nullptr));
    // The program copied in writes each of its runs to the log named by QX_CALL_LOG.
    ASSERT_TRUE(CopyStandIn("quxlanvm\\Reg.exe", installDir + "\\quxlanvm\\Reg.exe"));
    TempFolder logFolder;
    ScopedEnvironmentVariable log("QX_CALL_LOG", logFolder.File("calls.log"));
    // Shell folders, report folder and uninstall key are replaced for the test and put back when
    // these objects go out of scope.
    ScopedUserShellFolders shellFolders;
    ScopedPathAside reportFolder(ReportFolderPath());
    // The second half registers the product under its real key.
    ScopedUninstallKey productKey(test.Host().UninstallKeyName());
    InstallOptions& options = test.Host().Options();
    options.createDesktopShortcut = 0;
    options.addQuickLaunch = 0;
    options.autoRun = 0;

    page.SendMessage(WM_INSTALL_PROGRESS, 100);
    page.SendMessage(WM_INSTALL_PROGRESS, 100);

    EXPECT_EQ("100%", Control("l_percent")->GetText());
    const std::vector<StandInCall> calls = ReadCallLog(logFolder.File("calls.log"));
    // One call in the log although 100 was reported twice: the finishing half ran once.
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ("Reg.exe", calls[0].program);
    // The start-menu links only: the options were all cleared.
    std::vector<std::string> links;
    ListFilesRecursive(shellFolders.userProductMenu, links);
    // Two links in the product's start-menu folder, and nothing on the desktop or in startup.
    EXPECT_EQ(2u, links.size());
    std::vector<std::string> desktop;
    ListFilesRecursive(shellFolders.desktop, desktop);
    EXPECT_TRUE(desktop.empty());
    std::vector<std::string> startup;
    ListFilesRecursive(shellFolders.startup, startup);
    EXPECT_TRUE(startup.empty());
}

TEST_F(InstallingPage, TheEndOfTheVMwareStepSaysSoAndRemovesItsFiles) {
    // These three files are removed at the end of the step; the product executable beside them is
    // kept.
    const char* const leftovers[] = {"VMware14.exe", "RemoveVmware.bat", "SetupVmware.bat"};
    for (const char* name : leftovers) WriteFileBytes(installFolder.File(name), "left over");
    WriteFileBytes(installFolder.File("VERezodadod.exe"), "the product");

    page.SendMessage(WM_INSTALL_FINISHED);

    EXPECT_EQ("VMware完成安装", Control("l_installing")->GetText());
    for (const char* name : leftovers) EXPECT_FALSE(FileExists(installFolder.File(name))) << name;
    EXPECT_TRUE(FileExists(installFolder.File("VERezodadod.exe")));
    // No failed setup log: no box.
    EXPECT_TRUE(Seams().boxes.empty());
}

TEST_F(InstallingPage, AnExtractionErrorShowsItsLineThenClosesWithCode1) {
    // Codes -1 to -6 each have their own line; -7 has none, so its box starts with an empty line
    // before the closing line.
    const struct {
        int code;
        const char* line;
    } cases[] = {
        {-1, "初始化安装出错，安装加载解压库失败!"},
        {-2, "初始化安装出错，获取安装解压函数失败!"},
        {-3, "获取安装解压对象失败!"},
        {-4, "打开安装压缩包失败!"},
        {-5, "打开安装压缩包中文件失败!"},
        {-6, "安装过程中出错!"},
        {-7, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Each case needs its own host and page because the error ends the host with code 1.
        TestHost errorHost;
        errorHost.Host().Options().installDir = installFolder.Path();
        UI_Installing errorPage;
        ASSERT_TRUE(CreatePageHidden(errorPage, errorHost.Host(), "UI_Installing"));
        // The work folder files are made anew per case so that their removal by the error can be
        // checked.
        CreateWorkFolderFiles();

        errorPage.SendMessage(WM_INSTALL_ERROR, static_cast<WPARAM>(c.code));

        ASSERT_EQ(1u, Seams().boxes.size());
        const SeamRecord::Box& box = Seams().boxes[0];
        // The error box has no owner window.
        EXPECT_EQ(nullptr, box.owner);
        EXPECT_EQ(std::string(c.line) + "\n" + kClosingLine, box.text);
        EXPECT_EQ(kTitle, box.caption);
        EXPECT_EQ(static_cast<UINT>(MB_OK), box.type);
        EXPECT_FALSE(WorkFolderExists());
        EXPECT_EQ(1, errorHost.WaitForExitCode());
    }
    // The folder was not made by this install and nothing was extracted.
    EXPECT_TRUE(DirectoryExists(installFolder.Path()));
}

// A library held open in the work folder keeps the folder from being made
// anew; whatever that library is, it must never be loaded.
TEST(UnsafeWorkFolder, TheLibraryInItIsNeverLoaded) {
    // Making a host prepares the work folder with its library, which the next line opens.
    TestHost first;
    const std::string library = WorkFolderPath() + "\\" + kLibraryFileName;
    // Only read sharing is granted, so the library cannot be deleted or rewritten while this
    // handle is open, which keeps the second host from making the work folder anew.
    UniqueHandle held(CreateFileA(library.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held);
    TempFolder installFolder;
    TestHost second;
    ASSERT_FALSE(second.Host().WorkFolderReady());
    second.Host().Options().installDir = installFolder.Path();
    UI_Installing page;
    ASSERT_TRUE(CreatePageHidden(page, second.Host(), "UI_Installing"));

    // The extraction is started with the work folder not ready; it is expected to fail with the
    // line for code -1 and end with code 1.
    page.StartExtraction();

    EXPECT_EQ(1, second.WaitForExitCode());
    ASSERT_EQ(1u, Seams().boxes.size());
    EXPECT_EQ(std::string("初始化安装出错，安装加载解压库失败!\n") + kClosingLine,
              Seams().boxes[0].text);
    // GetModuleHandleA with the full path returns null when no module from that file is loaded in
    // this process.
    EXPECT_EQ(nullptr, GetModuleHandleA(library.c_str()));
}

}  // namespace
