/*
 * Tests the host window UI_HomePage as the user moves through its pages: the welcome page (tab 0),
 * the custom install page (tab 1) and the installing page (tab 2). Each test builds a TestHost,
 * clicks controls by name on the welcome or custom page, and reads back the current tab, the top
 * background, the options, the page objects and the slot counts. Seams records message boxes,
 * shell opens, folder dialog calls and exit codes, and supplies the folder the dialog returns and
 * the answer a box gets. SetMinimumInstallSpace sets the free space the disk check demands, so a
 * huge value forces the refusal and "0" lets an install start. The start test comes last because a
 * started install leaves its hosts alive for a detached worker.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <shlobj.h>

#include "config/install_location.h"
#include "config/work_folder.h"
#include "pages/ui_custom_install.h"
#include "pages/ui_installing.h"
#include "platform/file_utils.h"
#include "platform/shell_folders.h"
#include "tests/pages/page_test_support.h"
#include "tests/support/test_support.h"

namespace {

// Caption shared by the agreement box and the close question.
const std::string kCaption = "Quxlan苹果桌面版 安装";
const std::string kAgreementText = "请选择同意《Quxlan服务协议》！";
const std::string kCloseQuestion = "模拟器正在安装，\n确定要关闭模拟器吗?";
const std::string kChinesePath = "Quxlan苹果桌面版不支持中文路径安装，请重新选择路径!";
// Step 1 is the top background of the welcome and installing pages, step 2 that of the custom
// page.
const std::string kStep1 = "image\\bg_install_step1.bmp";
const std::string kStep2 = "image\\bg_install_step2.bmp";
// More than any test machine's disk holds.
const std::string kHugeMinimum = "999999";

std::string DiskMessage(const std::string& gigabytes) {
    // The gigabyte count is inserted as the same text passed to SetMinimumInstallSpace, so
    // "999999" appears unchanged in the line.
    return "安装路径所在磁盘空间不足,最低需" + gigabytes + "GB空间!";
}

std::string WindowText(HWND window) {
    char text[64] = {};
    // Reads at most 63 characters plus the terminator; the window texts compared here are shorter.
    GetWindowTextA(window, text, sizeof text);
    return text;
}

std::string ClassName(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

// The folder the host is expected to start with and to return to.
std::string DefaultFolder() { return ChooseDefaultInstallFolder(""); }

void GoToCustomPage(TestHost& test) {
    // The custom button leads to tab 1 only while the agreement box is checked, as it is by
    // default.
    test.ClickWelcome("btn_custom_install");
    // An ASSERT here returns only from this helper; the calling test goes on even when the move
    // failed.
    ASSERT_EQ(test.CurrentTab(), 1);
}

}  // namespace

TEST(PageHost, StartsOnTheWelcomePageWithTheDefaultChoices) {
    TestHost test;
    UI_HomePage& host = test.Host();
    EXPECT_EQ(test.CurrentTab(), 0);
    EXPECT_EQ(host.InstallDir(), DefaultFolder());
    const InstallOptions& options = host.Options();
    EXPECT_EQ(options.createDesktopShortcut, 1);
    EXPECT_EQ(options.addQuickLaunch, 1);
    EXPECT_EQ(options.autoRun, 1);
    EXPECT_EQ(options.startPage, 0);
    EXPECT_TRUE(test.IsChecked(test.Welcome("btn_checkbox")));
    EXPECT_EQ(host.WorkFolder(), WorkFolderPath());
    // Making the host prepares the work folder with the extraction library and info.ini.
    EXPECT_TRUE(FileExists(WorkFolderPath() + "\\7zTmp.dll"));
    EXPECT_TRUE(FileExists(WorkFolderPath() + "\\info.ini"));
    EXPECT_EQ(host.ProductExeName(), "VERezodadod.exe");
    EXPECT_EQ(host.PackageVMwareVersion(), "14.1.2");
    // Making the host also creates the product's folder under the user's application data.
    const std::string userData = SpecialFolderPath(CSIDL_APPDATA) + "\\VERezodadod";
    EXPECT_TRUE(DirectoryExists(userData)) << userData;
    // The custom page is not made until it is first visited, so its slot has no children yet.
    EXPECT_EQ(host.CustomInstallPage(), nullptr);
    EXPECT_EQ(test.SlotCount("Container_custom_install"), 0);
}

// Welcome -> custom -> welcome -> custom: one page object, one set of
// controls in the slot, and the page's own handlers answer inside the host.
TEST(PageHost, CustomPageIsMadeOnceAndReused) {
    TestHost test;
    GoToCustomPage(test);
    UI_CustomInstall* page = test.Host().CustomInstallPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(test.TopBackground(), kStep2);
    EXPECT_EQ(test.SlotCount("Container_custom_install"), 1);
    uifw::CControlUI* field = test.Custom("edit_path");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetText(), DefaultFolder());
    // Controls placed into the host's slot report the host's manager rather than one of their own.
    EXPECT_EQ(field->GetManager(), &test.Host().Manager());

    const HWND pageWindow = page->Handle();
    ASSERT_NE(pageWindow, nullptr);
    // The page's own window stays hidden; only its controls show, inside the host.
    EXPECT_FALSE(IsWindowVisible(pageWindow));
    // The owner or the parent, as the platform reads the popup-and-child style.
    EXPECT_EQ(GetParent(pageWindow), test.Window());
    EXPECT_EQ(ClassName(pageWindow), "UI_CustomInstall");
    EXPECT_EQ(WindowText(pageWindow), "UI_CustomInstall");

    test.ClickCustom("btn_return");
    EXPECT_EQ(test.CurrentTab(), 0);
    EXPECT_EQ(test.TopBackground(), kStep1);

    GoToCustomPage(test);
    // Same object, same control pointer and still one child in the slot: the second visit reuses
    // the page rather than rebuilding it.
    EXPECT_EQ(test.Host().CustomInstallPage(), page);
    EXPECT_EQ(test.SlotCount("Container_custom_install"), 1);
    EXPECT_EQ(test.Custom("edit_path"), field);
    EXPECT_TRUE(Seams().boxes.empty());
    EXPECT_TRUE(Seams().exitCodes.empty());
}

// With the agreement cleared, both buttons show the one box and nothing else.
TEST(PageHost, AgreementNotAcceptedShowsOnlyTheBox) {
    struct Case {
        const char* button;
        int startPageAfter;
    };
    // The install button records its attempt (startPage 1) before the agreement check stops it,
    // while the custom button leaves startPage at 0.
    const Case cases[] = {{"btn_install", 1}, {"btn_custom_install", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        TestHost test;
        test.ClickWelcome("btn_checkbox");
        ASSERT_FALSE(test.IsChecked(test.Welcome("btn_checkbox")));
        test.ClickWelcome(c.button);

        ASSERT_EQ(Seams().boxes.size(), 1u);
        const SeamRecord::Box& box = Seams().boxes[0];
        EXPECT_EQ(box.text, kAgreementText);
        EXPECT_EQ(box.caption, kCaption);
        EXPECT_EQ(box.type, static_cast<UINT>(MB_OK));
        // Unlike the error boxes of the installing page, this box is owned by the host window.
        EXPECT_EQ(box.owner, test.Window());
        EXPECT_EQ(test.CurrentTab(), 0);
        EXPECT_EQ(test.TopBackground(), kStep1);
        // Neither page is made when the agreement stops the click.
        EXPECT_EQ(test.Host().CustomInstallPage(), nullptr);
        EXPECT_EQ(test.Host().InstallingPage(), nullptr);
        EXPECT_EQ(test.Host().Options().startPage, c.startPageAfter);
        EXPECT_TRUE(Seams().opened.empty());
        EXPECT_TRUE(Seams().exitCodes.empty());
    }
}

TEST(PageHost, AgreementLinkOpensTheMakersPage) {
    TestHost test;
    test.ClickWelcome("btn_protocol_text");
    ASSERT_EQ(Seams().opened.size(), 1u);
    EXPECT_EQ(Seams().opened[0].target.rfind("https://", 0), 0u) << Seams().opened[0].target;
    EXPECT_EQ(Seams().opened[0].showCommand, SW_SHOW);
    EXPECT_TRUE(Seams().boxes.empty());
    EXPECT_EQ(test.CurrentTab(), 0);
}

// A start from the welcome page without room moves to the custom page with
// the configured number in the red line; from the custom page it stays.
TEST(PageHost, TooLittleDiskSpaceRefusesOnTheCustomPage) {
    TestHost test;
    SetMinimumInstallSpace(kHugeMinimum);
    test.ClickWelcome("btn_install");
    // The welcome page's install moves to tab 1 and sets startPage 1 instead of starting.
    EXPECT_EQ(test.CurrentTab(), 1);
    EXPECT_EQ(test.TopBackground(), kStep2);
    EXPECT_EQ(test.Host().Options().startPage, 1);
    EXPECT_EQ(test.Host().InstallingPage(), nullptr);
    ASSERT_NE(test.Custom("l_info"), nullptr);
    EXPECT_EQ(test.Custom("l_info")->GetText(), DiskMessage(kHugeMinimum));
    EXPECT_EQ(test.Custom("edit_path")->GetText(), DefaultFolder());

    // The red line is cleared by hand so that the second refusal has to write it again.
    test.Custom("l_info")->SetText("");
    // Unchecking autorun shows that the custom install copies the boxes into the options before
    // the disk check refuses: autoRun becomes 0 while the shortcut stays 1.
    test.ClickCustom("btn_cb_autorun");
    test.ClickCustom("btn_install");
    EXPECT_EQ(test.CurrentTab(), 1);
    // An install attempted from the custom page sets startPage 2.
    EXPECT_EQ(test.Host().Options().startPage, 2);
    EXPECT_EQ(test.Host().Options().autoRun, 0);
    EXPECT_EQ(test.Host().Options().createDesktopShortcut, 1);
    EXPECT_EQ(test.Custom("l_info")->GetText(), DiskMessage(kHugeMinimum));
    EXPECT_EQ(test.Host().InstallingPage(), nullptr);
    EXPECT_TRUE(Seams().boxes.empty());
}

// The folder dialog's answer becomes installDir + "\VERezodadod" and is
// shown; a cancel changes nothing. Either way the red line is cleared.
TEST(CustomPage, BrowseAppendsTheProductFolder) {
    struct Case {
        const char* chosen;
        const char* expected;  // nullptr: unchanged
    };
    // The product folder is joined with one separator, so a root that already ends in a backslash
    // gets none added; an empty chosen folder is the dialog's cancel.
    const Case cases[] = {{"D:\\", "D:\\VERezodadod"},
                          {"D:\\Games", "D:\\Games\\VERezodadod"},
                          {"", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        TestHost test;
        GoToCustomPage(test);
        // A message is set first so the test can see the browse clear it.
        test.Host().CustomInstallPage()->ShowInfo("old message");
        Seams().chosenFolder = c.chosen;
        test.ClickCustom("btn_browser");
        const std::string expected = c.expected != nullptr ? c.expected : DefaultFolder();
        EXPECT_EQ(Seams().dialogCalls, 1);
        EXPECT_EQ(test.Host().InstallDir(), expected);
        EXPECT_EQ(test.Custom("edit_path")->GetText(), expected);
        EXPECT_EQ(test.Custom("l_info")->GetText(), "");
        EXPECT_EQ(test.CurrentTab(), 1);
    }
}

// Only ideographs are refused; an accepted path goes on to the disk check,
// which the huge minimum makes refuse with its own message. Text typed into
// the field is never read.
TEST(CustomPage, ChinesePathIsRefusedBeforeTheDiskCheck) {
    struct Case {
        const char* chosen;
        const char* typed;
        bool refused;
    };
    // Fullwidth Latin letters and brackets are not ideographs and pass; a trailing separator after
    // ideographs is still refused; the path typed into the field in the second case is ignored
    // because the check uses the folder set by the browse.
    const Case cases[] = {
        {"C:\\中文", "", true},
        {"C:\\Games", "C:\\中文", false},
        {"C:\\Ｇａｍｅｓ（１）", "", false},
        {"C:\\游戏\\", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        TestHost test;
        SetMinimumInstallSpace(kHugeMinimum);
        GoToCustomPage(test);
        Seams().chosenFolder = c.chosen;
        test.ClickCustom("btn_browser");
        const std::string installDir = test.Host().InstallDir();
        if (*c.typed != '\0') test.Custom("edit_path")->SetText(c.typed);
        test.ClickCustom("btn_install");

        EXPECT_EQ(test.Custom("l_info")->GetText(),
                  c.refused ? kChinesePath : DiskMessage(kHugeMinimum));
        // A refusal leaves installDir as the browse set it.
        EXPECT_EQ(test.Host().InstallDir(), installDir);
        EXPECT_EQ(test.Host().Options().startPage, 2);
        EXPECT_EQ(test.CurrentTab(), 1);
        EXPECT_EQ(test.Host().InstallingPage(), nullptr);
        EXPECT_TRUE(Seams().boxes.empty());
    }
}

TEST(CustomPage, ReturnRestoresEveryChoice) {
    TestHost test;
    GoToCustomPage(test);
    for (const char* box : {"btn_cb_shortcut", "btn_cb_Launchbar", "btn_cb_autorun"}) {
        test.ClickCustom(box);
        EXPECT_FALSE(test.IsChecked(test.Custom(box))) << box;
    }
    Seams().chosenFolder = "D:\\Games";
    test.ClickCustom("btn_browser");
    // Set after the browse so that the return's clearing of the red line can be seen.
    test.Host().CustomInstallPage()->ShowInfo("old message");
    test.ClickCustom("btn_install");  // copies the cleared boxes
    ASSERT_EQ(test.Host().Options().autoRun, 0);

    // Return puts back the defaults: all three options 1, the default folder, checked boxes and an
    // empty red line, even after the install attempt copied the cleared boxes.
    test.ClickCustom("btn_return");
    EXPECT_EQ(test.CurrentTab(), 0);
    const InstallOptions& options = test.Host().Options();
    EXPECT_EQ(options.createDesktopShortcut, 1);
    EXPECT_EQ(options.addQuickLaunch, 1);
    EXPECT_EQ(options.autoRun, 1);
    EXPECT_EQ(options.installDir, DefaultFolder());
    for (const char* box : {"btn_cb_shortcut", "btn_cb_Launchbar", "btn_cb_autorun"}) {
        EXPECT_TRUE(test.IsChecked(test.Custom(box))) << box;
    }
    EXPECT_EQ(test.Custom("edit_path")->GetText(), DefaultFolder());
    EXPECT_EQ(test.Custom("l_info")->GetText(), "");
}

// The close question on both pages: OK ends with code 1, Cancel stays.
TEST(PageHost, CloseAsksFirst) {
    struct Case {
        bool onCustomPage;
        int answer;
    };
    const Case cases[] = {{false, IDOK}, {false, IDCANCEL}, {true, IDOK}, {true, IDCANCEL}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.onCustomPage ? "custom" : "welcome") +
                     (c.answer == IDOK ? " OK" : " Cancel"));
        TestHost test;
        if (c.onCustomPage) GoToCustomPage(test);
        // The question box gets this answer instead of one from the user.
        Seams().boxAnswer = c.answer;
        const HWND window = test.Window();
        test.Click(c.onCustomPage ? test.Custom("btn_close") : test.Welcome("btn_close"));

        ASSERT_EQ(Seams().boxes.size(), 1u);
        const SeamRecord::Box& box = Seams().boxes[0];
        EXPECT_EQ(box.text, kCloseQuestion);
        EXPECT_EQ(box.caption, kCaption);
        EXPECT_EQ(box.type, static_cast<UINT>(MB_OKCANCEL | MB_ICONQUESTION));
        EXPECT_EQ(box.owner, window);
        if (c.answer == IDOK) {
            // OK ends with exit code 1 and destroys the host window.
            EXPECT_EQ(Seams().exitCodes, std::vector<UINT>{1});
            EXPECT_FALSE(IsWindow(window));
        } else {
            EXPECT_TRUE(Seams().exitCodes.empty());
            EXPECT_TRUE(IsWindow(window));
        }
    }
}

// Escape ends with 1 and the system close command (Alt+F4) with 0, without
// a question, on either page.
TEST(PageHost, KeysAndSystemCloseEndWithoutAsking) {
    struct Case {
        const char* name;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        bool onCustomPage;
        UINT exitCode;
    };
    // KF_ALTDOWN (0x2000) is a flag of the high word of lParam, so shifting it left 16 sets bit
    // 29, the context code that marks Alt as held.
    const LPARAM altDown = static_cast<LPARAM>(KF_ALTDOWN) << 16;
    const Case cases[] = {
        {"Escape", WM_KEYDOWN, VK_ESCAPE, 0, false, 1},
        {"Escape on the custom page", WM_KEYDOWN, VK_ESCAPE, 0, true, 1},
        {"Alt+F4", WM_SYSKEYDOWN, VK_F4, altDown, false, 0},
        {"system close", WM_SYSCOMMAND, SC_CLOSE, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestHost test;
        if (c.onCustomPage) GoToCustomPage(test);
        const HWND window = test.Window();
        // Posted rather than sent, so each message goes through the message loop that PumpMessages
        // runs, as real input would.
        PostMessageW(window, c.message, c.wParam, c.lParam);
        PumpMessages();
        // Escape ends with 1, Alt+F4 and the system close command with 0, and no box is shown
        // first.
        EXPECT_EQ(Seams().exitCodes, std::vector<UINT>{c.exitCode});
        EXPECT_TRUE(Seams().boxes.empty());
        EXPECT_FALSE(IsWindow(window));
    }
}

TEST(PageHost, EveryMinimiseButtonMinimisesTheHost) {
    for (const bool onCustomPage : {false, true}) {
        SCOPED_TRACE(onCustomPage ? "custom" : "welcome");
        TestHost test;
        if (onCustomPage) GoToCustomPage(test);
        ASSERT_FALSE(IsIconic(test.Window()));
        test.Click(onCustomPage ? test.Custom("btn_mini") : test.Welcome("btn_mini"));
        EXPECT_TRUE(IsIconic(test.Window()));
        EXPECT_TRUE(Seams().boxes.empty());
        EXPECT_TRUE(Seams().exitCodes.empty());
        ShowWindow(test.Window(), SW_RESTORE);
    }
}

// Last: a started installation keeps running on a detached worker that
// reads the host, so these hosts are never destroyed.
TEST(PageHostStart, InstallStartsFromEitherPage) {
    struct Case {
        bool fromCustomPage;
        bool folderExists;
        int startPage;
        int flags;
    };
    // From the welcome page into a folder that does not yet exist, with startPage 1 and the
    // default boxes; from the custom page into an existing folder with all three boxes cleared and
    // startPage 2.
    const Case cases[] = {{false, false, 1, 1}, {true, true, 2, 0}};
    // Static, so these folders are not deleted when the loop or the test ends.
    static std::vector<TempFolder> folders(2);
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fromCustomPage ? "custom" : "welcome");
        TempFolder& parent = folders[static_cast<std::size_t>(index++)];
        TestHost test;
        // A minimum of "0" lets the disk check pass.
        SetMinimumInstallSpace("0");
        if (c.fromCustomPage) {
            GoToCustomPage(test);
            for (const char* box : {"btn_cb_shortcut", "btn_cb_Launchbar", "btn_cb_autorun"}) {
                test.ClickCustom(box);
            }
            Seams().chosenFolder = parent.Path();
            test.ClickCustom("btn_browser");
            // The browse puts the install folder under the chosen parent; creating it here makes
            // this the case where the folder already exists, so InstallDirCreated is expected to
            // be false.
            ASSERT_TRUE(CreateDirectoryA(test.Host().InstallDir().c_str(), nullptr));
        } else {
            // On the welcome page the options are set directly to a folder under the parent that
            // is not made, so starting the install has to create it.
            test.Host().Options().installDir = parent.File("VERezodadod");
        }
        const std::string installDir = test.Host().InstallDir();
        test.Click(c.fromCustomPage ? test.Custom("btn_install") : test.Welcome("btn_install"));
        test.Leak();
        UI_HomePage* host = &test.Host();

        EXPECT_EQ(test.CurrentTab(), 2);
        // Tab 2 shows the step 1 background again.
        EXPECT_EQ(test.TopBackground(), kStep1);
        const InstallOptions& options = host->Options();
        EXPECT_EQ(options.startPage, c.startPage);
        EXPECT_EQ(options.createDesktopShortcut, c.flags);
        EXPECT_EQ(options.addQuickLaunch, c.flags);
        EXPECT_EQ(options.autoRun, c.flags);
        EXPECT_EQ(options.installDir, installDir);
        EXPECT_TRUE(DirectoryExists(installDir));
        EXPECT_EQ(host->InstallDirCreated(), !c.folderExists);
        // Once the install starts, InstallerHost is expected to return this host.
        EXPECT_EQ(InstallerHost(), host);
        UI_Installing* page = host->InstallingPage();
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->Handle(), nullptr);
        EXPECT_FALSE(IsWindowVisible(page->Handle()));
        EXPECT_EQ(GetParent(page->Handle()), host->Handle());
        EXPECT_EQ(WindowText(page->Handle()), "UI_Installing");
        // The slot holds the page's controls only when the page has a root.
        EXPECT_EQ(test.SlotCount("Container_installing"), page->Root() != nullptr ? 1 : 0);
        // The slide timer runs on the page's own window.
        EXPECT_TRUE(KillTimer(page->Handle(), 1));
        // This program carries no archive, so the worker fails. Its error
        // goes to whichever host is current when it arrives: let it end this
        // case's host before the next case makes another.
        EXPECT_EQ(test.WaitForExitCode(30000), 1);
    }
    // The work folder is removed by hand at the end of the last test.
    RemoveWorkFolder();
}
