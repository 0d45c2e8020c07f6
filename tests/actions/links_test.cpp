/*
 * Tests the creation of shell links and the related install steps: saving desktop, quick launch
 * and start menu links, making startup links for auto-run programs, and building and running the
 * taskbar pin command. ScopedUserShellFolders gives the tests their own link folders, and
 * TempFolder holds the link targets. The auto-run test fills the shared CIniInfoManager singleton
 * and clears it again at the end. Link files are read back through ReadShellLink by their UTF-16
 * path, because the display name is not plain ASCII. The pin test reads the call log that the
 * copied pin program writes.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include "actions/autorun_links.h"
#include "actions/install_journal.h"
#include "actions/taskbar_pin.h"
#include "config/ini_info_manager.h"
#include "platform/shell_link.h"
#include "tests/actions/path_aside.h"
#include "tests/actions/shell_link_reader.h"
#include "tests/actions/user_shell_folders.h"
#include "tests/stand_ins/call_log_reader.h"
#include "tests/stand_ins/stand_in_programs.h"
#include "tests/support/test_support.h"

namespace {

// GBK at run time; the wide form names the same file in UTF-16.
const std::string kDisplayName = "Quxlan苹果桌面版";
// The wide form is used to find the saved file by name, so a link saved under a wrongly converted
// name fails the checks.
const std::wstring kWideDisplayName = L"Quxlan苹果桌面版";

// One link kind and the folder where its link is expected; `what` labels failure messages.
struct LinkKindCase {
    const char* what;
    int kind;
    std::string folder;
};

class ShellLinkTest : public ::testing::Test {
protected:
    // Creates the empty target file before any test runs, so every link points at a file that
    // exists.
    ShellLinkTest() { WriteFileBytes(target_, ""); }

    // The three accepted kinds, each paired with the folder where the redirected shell folders
    // expect its link.
    std::vector<LinkKindCase> Cases() const {
        return {{"desktop", kDesktopLink, shell_.desktop},
                {"quick launch", kQuickLaunchLink, shell_.quickLaunch},
                {"start menu", kStartMenuLink, shell_.userProductMenu}};
    }

    // Builds the expected link path: the folder, a backslash, the display name and ".lnk".
    static std::wstring WideLinkPath(const std::string& folder) {
        return Wide(folder) + L"\\" + kWideDisplayName + L".lnk";
    }

    ScopedUserShellFolders shell_;
    TempFolder temp_;
    // Initialised from temp_, which must stay declared above it, because members are built in
    // declaration order.
    const std::string target_ = temp_.File("VERezodadod.exe");
};

// Each kind gets its link in its own folder. The link must point at the target, show normally and
// have an empty description.
TEST_F(ShellLinkTest, SavesEachKindUnderItsChineseName) {
    for (const LinkKindCase& c : Cases()) {
        ASSERT_FALSE(c.folder.empty()) << c.what;
        EXPECT_TRUE(CreateShellLink(c.kind, target_, kDisplayName, false)) << c.what;

        EXPECT_TRUE(WideFileExists(WideLinkPath(c.folder))) << c.what;
        const ShellLinkContent link = ReadShellLink(WideLinkPath(c.folder));
        ASSERT_TRUE(link.loaded) << c.what;
        EXPECT_EQ(link.target, target_) << c.what;
        EXPECT_EQ(link.showCommand, SW_SHOW) << c.what;
        EXPECT_EQ(link.description, "") << c.what;
    }
}

// Saving the same kind and name a second time overwrites the first link, so the link now points at
// the uninstaller.
TEST_F(ShellLinkTest, ASecondSaveReplacesTheLink) {
    const std::string uninstaller = temp_.File("uninstall.exe");
    WriteFileBytes(uninstaller, "");
    ASSERT_TRUE(CreateShellLink(kStartMenuLink, target_, kDisplayName, false));
    ASSERT_TRUE(CreateShellLink(kStartMenuLink, uninstaller, kDisplayName, false));

    const ShellLinkContent link = ReadShellLink(WideLinkPath(shell_.userProductMenu));
    EXPECT_EQ(link.target, uninstaller);
}

// A display name that could not be read still gives a link, named ".lnk".
TEST_F(ShellLinkTest, AnEmptyNameLeavesJustTheExtension) {
    // With an empty name, the link file in the start menu folder is named just ".lnk".
    EXPECT_TRUE(CreateShellLink(kStartMenuLink, target_, "", false));
    EXPECT_EQ(ReadShellLink(Wide(shell_.userProductMenu + "\\.lnk")).target, target_);
}

// 0, 4 and -1 are rejected. The loop over every valid folder confirms that none of them wrote a
// link anywhere.
TEST_F(ShellLinkTest, AnUnknownKindSavesNothing) {
    for (const int kind : {0, 4, -1}) {
        EXPECT_FALSE(CreateShellLink(kind, target_, kDisplayName, false)) << kind;
    }
    for (const LinkKindCase& c : Cases()) {
        EXPECT_FALSE(WideFileExists(WideLinkPath(c.folder))) << c.what;
    }
}

// The stem drops exactly four characters. "abcd" becomes empty, while "abc" and "" are shorter
// than four and come back as they are.
TEST(AutoRunLinkStem, DropsTheLastFourCharacters) {
    const std::pair<const char*, const char*> cases[] = {
        {"DIDazuviDuru.exe", "DIDazuviDuru"}, {"a.exe", "a"}, {"abcd", ""}, {"abc", "abc"},
        {"", ""},
    };
    // Each case is checked against AutoRunLinkStem, with the input printed on failure.
    for (const auto& c : cases) EXPECT_EQ(AutoRunLinkStem(c.first), c.second) << c.first;
}

// Only keys spelled exactly "AutoRunName1" in AUTO_RUN count. A repeated key links both programs,
// while the lowercase key, AutoRunName2 and the same key in another section link nothing.
TEST(CreateAutoRunLinks, LinksEveryAutoRunName1Program) {
    CIniInfoManager& store = CIniInfoManager::Instance();
    // The store is a process-wide singleton, so it is emptied first to drop entries that other
    // tests left behind.
    store.ClearEntries();
    store.AddEntry("AUTO_RUN", "AutoRunName1", "DIDazuviDuru.exe");
    store.AddEntry("AUTO_RUN", "AutoRunName2", "Vestrane.exe");
    store.AddEntry("AUTO_RUN", "autorunname1", "QXOpenGLES.exe");
    store.AddEntry("AUTO_RUN", "AutoRunName1", "Marquelle.exe");
    store.AddEntry("QUXLAN_INFO", "AutoRunName1", "QXVMMgr.exe");
    TempFolder startup;
    // This install folder does not have to exist, because only the link targets are compared.
    const std::string installDir = "C:\\Program Files (x86)\\VERezodadod";

    CInstallJournal journal;
    CreateAutoRunLinks(startup.Path(), installDir, journal);

    for (const char* stem : {"DIDazuviDuru", "Marquelle"}) {
        const ShellLinkContent link = ReadShellLink(Wide(startup.File(stem + std::string(".lnk"))));
        ASSERT_TRUE(link.loaded) << stem;
        EXPECT_EQ(link.target, installDir + "\\" + stem + ".exe");
        EXPECT_EQ(link.showCommand, SW_SHOW);
    }
    for (const char* stem : {"Vestrane", "QXOpenGLES", "QXVMMgr"}) {
        EXPECT_FALSE(FileExists(startup.File(stem + std::string(".lnk")))) << stem;
    }
    // Each noted before it was saved, for a take-back and the uninstaller.
    std::vector<std::wstring> noted;
    // Collects the first text of each LinkSaved record, in order. The links must be noted in the
    // order they were saved.
    for (const JournalRecord& record : journal.RunRecords()) {
        if (record.Is(JournalRecordKind::LinkSaved)) noted.push_back(record.Text(0));
    }
    EXPECT_EQ(noted, (std::vector<std::wstring>{Wide(startup.File("DIDazuviDuru.lnk")),
                                                Wide(startup.File("Marquelle.lnk"))}));
    // Emptied again so the auto-run entries do not leak into later tests.
    store.ClearEntries();
}

// Both the tool path, which has no extension, and the program path are quoted, because the install
// folder contains spaces.
TEST(PinCommandLine, QuotesToolAndProgram) {
    EXPECT_EQ(PinCommandLine("C:\\Program Files (x86)\\VERezodadod", "VERezodadod.exe"),
              "\"C:\\Program Files (x86)\\VERezodadod\\syspin\" "
              "\"C:\\Program Files (x86)\\VERezodadod\\VERezodadod.exe\" c:5386");
}

// The pin program is copied into a folder whose name has a space. QX_CALL_LOG tells that program
// where to log its call.
TEST(PinToTaskbar, RunsThePinningToolOfTheInstallFolder) {
    TempFolder temp;
    const std::string installDir = temp.File("Pin Folder");
    ASSERT_TRUE(CreateDirectoryA(installDir.c_str(), nullptr));
    ASSERT_TRUE(CopyStandIn("syspin.exe", installDir + "\\syspin.exe"));
    const std::string log = temp.File("calls.log");
    ScopedEnvironmentVariable logVariable("QX_CALL_LOG", log);

    // Returns without waiting, so the log line may appear only later.
    PinToTaskbar(installDir, "VERezodadod.exe");

    // The tool is not waited for; its log line shows that it ran.
    const std::vector<StandInCall> calls = WaitForCallLog(log, 1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].program, "syspin.exe");
    // The logged line must match PinCommandLine exactly, so the tool was started with the quoted
    // paths.
    EXPECT_EQ(calls[0].commandLine, PinCommandLine(installDir, "VERezodadod.exe"));
}

}  // namespace
