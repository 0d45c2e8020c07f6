/*
 * Tests how an earlier installation is removed before a new one: the whole RemovePreviousInstall
 * step, the desktop link lookup, the parsing of DeleteFile.xml, and the start of and wait for the
 * driver removal tool. EarlierInstallation builds a complete earlier install in a temporary folder
 * whose name has a space. ScopedUserShellFolders redirects the link folders, and FillConfiguration
 * fills the shared configuration store. Removed paths are first moved aside and logged as
 * PathMovedAside records in an in-memory CInstallJournal. They are really deleted only when
 * FinishRun is called, so the tests call it before checking that paths are gone.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actions/delete_list.h"
#include "actions/driver_removal.h"
#include "actions/install_journal.h"
#include "actions/previous_install.h"
#include "actions/previous_links.h"
#include "config/ini_info_manager.h"
#include "platform/ansi_text.h"
#include "platform/file_utils.h"
#include "tests/actions/path_aside.h"
#include "tests/actions/user_shell_folders.h"
#include "tests/stand_ins/call_log_reader.h"
#include "tests/stand_ins/stand_in_programs.h"
#include "tests/support/test_support.h"

namespace {

// Matches the DisplayName entry below, so the links the tests make carry the name that the removal
// looks for.
const std::string kDisplayName = "Quxlan苹果桌面版";

// Clears the singleton first, then adds the program, display name and two auto-run names. Only the
// AutoRunName1 program's startup link is expected to be removed.
void FillConfiguration() {
    CIniInfoManager& store = CIniInfoManager::Instance();
    store.ClearEntries();
    store.AddEntry("QUXLAN_INFO", "DisplayIcon", "VERezodadod.exe");
    store.AddEntry("QUXLAN_INFO", "DisplayName", kDisplayName);
    store.AddEntry("AUTO_RUN", "AutoRunName1", "DIDazuviDuru.exe");
    store.AddEntry("AUTO_RUN", "AutoRunName2", "Vestrane.exe");
}

// Replaces every "%T%" with the folder.
std::string InFolder(std::string text, const std::string& folder) {
    // `at` moves past the inserted folder text, so any "%T%" inside the folder name is not
    // replaced again. For example, "%T%\\a" with folder "C:\\x" becomes "C:\\x\\a".
    for (auto at = text.find("%T%"); at != std::string::npos; at = text.find("%T%", at)) {
        text.replace(at, 3, folder);
        at += folder.size();
    }
    return text;
}

// A folder holding a file in a sub-folder, so that removing it takes a walk.
void MakeFolderTree(const std::string& folder) {
    // An ASSERT here only leaves this helper, so the caller's test goes on and fails at its own
    // checks.
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr)) << folder;
    ASSERT_TRUE(CreateDirectoryA((folder + "\\sub").c_str(), nullptr));
    WriteFileBytes(folder + "\\sub\\x.txt", "x");
}

// An earlier installation as the removal finds it, in a folder with a
// space: its program, its driver tool folder and whatever a test adds, in
// it or beside it.
class EarlierInstallation {
public:
    // VERezodadod.exe marks the installation as complete. Without it the removal leaves everything
    // alone. The quxlanvm folder is where the driver tool is looked for.
    EarlierInstallation() {
        CreateDirectoryA(folder_.c_str(), nullptr);
        CreateDirectoryA((folder_ + "\\quxlanvm").c_str(), nullptr);
        WriteFileBytes(folder_ + "\\VERezodadod.exe", "");
    }
    // The installation folder that the removal functions are given.
    const std::string& Folder() const { return folder_; }
    // The folder that holds the installation folder.
    const std::string& Parent() const { return temp_.Path(); }

private:
    TempFolder temp_;
    // Built from temp_, which is declared above it. The space in the name is deliberate.
    std::string folder_ = temp_.File("Earlier Version");
};

std::string DesktopLink(const ScopedUserShellFolders& shell, const std::string& suffix) {
    return shell.desktop + "\\" + kDisplayName + suffix;
}

std::string StartupLink(const ScopedUserShellFolders& shell, const std::string& stem) {
    return shell.startup + "\\" + stem + ".lnk";
}

// One path from an earlier install and whether a full removal should delete it.
struct Leftover {
    std::string path;
    bool removed;  // by a removal of the whole earlier installation
};

class RemovePreviousInstallTest : public ::testing::Test {
protected:
    // Builds every path that Leftovers lists. The DeleteFile.xml in the earlier folder names a
    // file and a folder that lie beside the installation folder, not inside it.
    RemovePreviousInstallTest() {
        FillConfiguration();
        WriteFileBytes(DesktopLink(shell_, ".exe.lnk"), "link");
        MakeFolderTree(shell_.userProductMenu);
        MakeFolderTree(shell_.commonProductMenu);
        WriteFileBytes(quickLaunchLink_, "link");
        WriteFileBytes(StartupLink(shell_, "DIDazuviDuru"), "link");
        WriteFileBytes(StartupLink(shell_, "Vestrane"), "link");
        WriteFileBytes(listedFile_, "x");
        MakeFolderTree(listedFolder_);
        WriteFileBytes(earlier_.Folder() + "\\DeleteFile.xml",
                       "<Root><DeleteFiles><DeleteFile>" + listedFile_ +
                           "</DeleteFile></DeleteFiles><DeleteFolders><DeleteFolder>" +
                           listedFolder_ + "</DeleteFolder></DeleteFolders></Root>");
    }
    // Clears the singleton so later tests start from an empty store.
    ~RemovePreviousInstallTest() override {
        // What was set aside goes as after a successful install.
        journal_.FinishRun();
        CIniInfoManager::Instance().ClearEntries();
    }

    // Only the AutoRunName1 startup link counts as removable, so Vestrane's link stays, matching
    // how auto-run links are made.
    std::vector<Leftover> Leftovers() const {
        return {
            {DesktopLink(shell_, ".exe.lnk"), true},
            {shell_.userProductMenu, true},
            {shell_.commonProductMenu, true},
            // Deleted, saved again for the unpin verb, and deleted again.
            {quickLaunchLink_, true},
            {StartupLink(shell_, "DIDazuviDuru"), true},
            {StartupLink(shell_, "Vestrane"), false},
            {listedFile_, true},
            {listedFolder_, true},
            // The folder itself stays for the new payload.
            {earlier_.Folder() + "\\VERezodadod.exe", false},
        };
    }

    ScopedUserShellFolders shell_;
    EarlierInstallation earlier_;
    // Depends on shell_ being built first, which its earlier declaration ensures.
    const std::string quickLaunchLink_ = shell_.quickLaunch + "\\" + kDisplayName + ".lnk";
    // Lies in the parent folder, so it can only be reached through the delete list.
    const std::string listedFile_ = earlier_.Parent() + "\\listed.txt";
    const std::string listedFolder_ = earlier_.Parent() + "\\listed folder";
    CInstallJournal journal_;  // in memory only
};

// Each PathMovedAside record holds the original path first and its aside copy second. The aside
// copy must still exist until FinishRun.
TEST_F(RemovePreviousInstallTest, RemovesWhatTheEarlierVersionLeftOutside) {
    RemovePreviousInstall(earlier_.Folder(), journal_);

    std::vector<std::wstring> setAside;
    for (const JournalRecord& record : journal_.RunRecords()) {
        if (record.Is(JournalRecordKind::PathMovedAside)) {
            setAside.push_back(record.Text(0));
            EXPECT_TRUE(PathExists(NarrowToAnsi(record.Text(1)))) << NarrowToAnsi(record.Text(1));
        }
    }
    // A path is gone exactly when it was removed, and noted exactly when it was removed. So
    // nothing is deleted without a record that a failed install could use to restore it.
    for (const Leftover& leftover : Leftovers()) {
        EXPECT_EQ(PathExists(leftover.path), !leftover.removed) << leftover.path;
        // Kept aside for a failed install to put back.
        const bool noted = std::find(setAside.begin(), setAside.end(),
                                     WidenAnsi(leftover.path)) != setAside.end();
        EXPECT_EQ(noted, leftover.removed) << leftover.path;
    }
}

// With the program file gone, the removal treats the installation as incomplete and deletes none
// of the other leftovers.
TEST_F(RemovePreviousInstallTest, LeavesAHalfRemovedInstallationAlone) {
    const std::string program = earlier_.Folder() + "\\VERezodadod.exe";
    DeleteFileA(program.c_str());

    RemovePreviousInstall(earlier_.Folder(), journal_);

    for (const Leftover& leftover : Leftovers()) {
        if (leftover.path != program) {
            EXPECT_TRUE(PathExists(leftover.path)) << leftover.path;
        }
    }
}

// Which desktop link names exist before the removal, and which should remain after it.
struct DesktopCase {
    const char* what;
    std::vector<std::string> present;  // suffixes after the display name
    std::vector<std::string> left;
};

// The ".exe.lnk" name is tried first. Only when it is missing is the plain ".lnk" link deleted, so
// when both exist the plain link stays.
TEST(RemoveDesktopLink, FallsBackToThePlainLinkName) {
    const DesktopCase cases[] = {
        {"program link", {".exe.lnk"}, {}},
        {"plain link", {".lnk"}, {}},
        {"both: the program link goes first and alone", {".exe.lnk", ".lnk"}, {".lnk"}},
    };
    for (const DesktopCase& c : cases) {
        // Fresh redirected folders for each case, so links from one case do not carry over to the
        // next.
        ScopedUserShellFolders shell;
        for (const std::string& suffix : c.present) WriteFileBytes(DesktopLink(shell, suffix), "");

        // A new journal for each case.
        CInstallJournal journal;
        RemoveDesktopLink(kDisplayName, journal);

        // Both names are checked in every case, including the one that was never made, which must
        // stay absent.
        for (const std::string& suffix : {std::string(".exe.lnk"), std::string(".lnk")}) {
            const bool expected = std::find(c.left.begin(), c.left.end(), suffix) != c.left.end();
            EXPECT_EQ(FileExists(DesktopLink(shell, suffix)), expected) << c.what << ": " << suffix;
        }
    }
}

// One delete list layout, with the names it makes and the names it should remove.
struct DeleteListCase {
    const char* what;
    std::string list;                  // "%T%" stands for the case's folder
    std::vector<std::string> files;    // made in the case's folder
    std::vector<std::string> folders;  // made there, each with content
    std::vector<std::string> removed;  // of those, what the list removes
    bool listInParentFolder = false;
};

// What the cases show: any child of DeleteFiles from the first DeleteFile on is an entry, whatever
// its name. Entries must begin with text. Only children of the root are read. A list that does not
// parse, a relative path, or a list placed in the parent folder removes nothing. A GB2312 list
// with a non-ASCII file name works.
TEST(ProcessDeleteList, FollowsTheListLayout) {
    const DeleteListCase cases[] = {
        {"files, with an element of another name between them",
         "<Root><DeleteFiles><DeleteFile>%T%\\a.txt</DeleteFile><Other>%T%\\b.txt</Other>"
         "<DeleteFile>%T%\\c.txt</DeleteFile></DeleteFiles></Root>",
         {"a.txt", "b.txt", "c.txt"}, {}, {"a.txt", "b.txt", "c.txt"}},
        {"elements before the first DeleteFile are not entries",
         "<Root><DeleteFiles><Other>%T%\\a.txt</Other><DeleteFile>%T%\\b.txt</DeleteFile>"
         "</DeleteFiles></Root>",
         {"a.txt", "b.txt"}, {}, {"b.txt"}},
        {"empty elements and elements without leading text are skipped",
         "<Root><DeleteFiles><DeleteFile/><DeleteFile></DeleteFile>"
         "<DeleteFile><b/>%T%\\a.txt</DeleteFile><DeleteFile>%T%\\c.txt</DeleteFile>"
         "</DeleteFiles></Root>",
         {"a.txt", "c.txt"}, {}, {"c.txt"}},
        {"folders only",
         "<Root><DeleteFolders><DeleteFolder>%T%\\f1</DeleteFolder><Other>%T%\\f2</Other>"
         "</DeleteFolders></Root>",
         {"a.txt"}, {"f1", "f2", "f3"}, {"f1", "f2"}},
        {"a root of any name, folders before files",
         "<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n<List>\r\n"
         "  <DeleteFolders><DeleteFolder>%T%\\f1</DeleteFolder></DeleteFolders>\r\n"
         "  <DeleteFiles><DeleteFile>%T%\\苹果.txt</DeleteFile></DeleteFiles>\r\n</List>\r\n",
         {"苹果.txt", "a.txt"}, {"f1"}, {"苹果.txt", "f1"}},
        {"a DeleteFiles below the root's children is not read",
         "<Root><Group><DeleteFiles><DeleteFile>%T%\\a.txt</DeleteFile></DeleteFiles></Group>"
         "</Root>",
         {"a.txt"}, {}, {}},
        {"a list that does not parse removes nothing",
         "<Root><DeleteFiles><DeleteFile>%T%\\a.txt</DeleteFile></DeleteFiles>",
         {"a.txt"}, {}, {}},
        {"relative paths are not taken from the current folder",
         "<Root><DeleteFiles><DeleteFile>a.txt</DeleteFile></DeleteFiles>"
         "<DeleteFolders><DeleteFolder>f1</DeleteFolder></DeleteFolders></Root>",
         {"a.txt"}, {"f1"}, {}},
        {"the folder above the earlier installation is not searched",
         "<Root><DeleteFiles><DeleteFile>%T%\\a.txt</DeleteFile></DeleteFiles></Root>",
         {"a.txt"}, {}, {}, true},
    };
    for (const DeleteListCase& c : cases) {
        EarlierInstallation earlier;
        // The trailing backslash lets names be appended directly.
        const std::string folder = earlier.Parent() + "\\";
        for (const std::string& file : c.files) WriteFileBytes(folder + file, "x");
        for (const std::string& sub : c.folders) MakeFolderTree(folder + sub);
        // Most cases put the list in the installation folder. The last case puts it in the parent
        // folder, to show that the parent is not searched.
        const std::string listFolder = c.listInParentFolder ? earlier.Parent() : earlier.Folder();
        WriteFileBytes(listFolder + "\\DeleteFile.xml", InFolder(c.list, earlier.Parent()));
        // Relative entries would land here if they were followed.
        char current[MAX_PATH] = {};
        GetCurrentDirectoryA(MAX_PATH, current);
        // Relative entries, if they were followed, would now resolve to the files made for this
        // case.
        SetCurrentDirectoryA(folder.c_str());

        CInstallJournal journal;
        ProcessDeleteList(earlier.Folder(), journal);
        // Makes the set-aside removals final, so PathExists below shows what the list deleted.
        journal.FinishRun();

        // Restored before the checks, so a failed EXPECT cannot leave the process in the temporary
        // folder.
        SetCurrentDirectoryA(current);
        // Files and folders are checked together against the removed list.
        std::vector<std::string> made = c.files;
        made.insert(made.end(), c.folders.begin(), c.folders.end());
        for (const std::string& name : made) {
            const bool removed =
                std::find(c.removed.begin(), c.removed.end(), name) != c.removed.end();
            EXPECT_EQ(PathExists(folder + name), !removed) << c.what << ": " << name;
        }
    }
}

// The earlier version's driver tool, plus a copy of it at the place an
// unquoted command line would start first.
class DriverRemovalTest : public ::testing::Test {
protected:
    // The second copy sits at Parent\Earlier.exe. If the tool's path were not quoted, Windows
    // would try that file first, because of the space in "Earlier Version".
    DriverRemovalTest() {
        for (const std::string& copy :
             {earlier_.Folder() + "\\quxlanvm\\UnReg.exe", earlier_.Parent() + "\\Earlier.exe"}) {
            EXPECT_TRUE(CopyStandIn("quxlanvm\\UnReg.exe", copy)) << copy;
        }
    }

    // Starts the tool, running for `runMs`, and returns a second handle on
    // its process, which outlives the ones the code under test closes.
    UniqueHandle StartWatched(const char* runMs, UnregProcess& unreg) {
        // Set before deAttachSys so the started tool inherits it. The scope ends when the function
        // returns, and the tool keeps its copy of the value.
        ScopedEnvironmentVariable delay("QX_DELAY_MS_UNREG", runMs);
        // Starts the tool for the earlier folder.
        deAttachSys(earlier_.Folder(), unreg);
        // Duplicates the process handle so the test can still wait on the process after
        // WaitForUnregProcess closes unreg's handles.
        HANDLE copy = nullptr;
        DuplicateHandle(GetCurrentProcess(), unreg.process.Get(), GetCurrentProcess(), &copy, 0,
                        FALSE, DUPLICATE_SAME_ACCESS);
        return UniqueHandle(copy);
    }

    EarlierInstallation earlier_;
    const std::string log_ = earlier_.Parent() + "\\calls.log";
    // Built from log_, which is declared above it. It makes every started tool write to this
    // test's log.
    ScopedEnvironmentVariable logVariable_{"QX_CALL_LOG", log_};
};

// The only logged call is the tool itself, started by its quoted path with no arguments. After the
// wait, both handles are reset.
TEST_F(DriverRemovalTest, StartsTheToolOfTheEarlierFolderByItsQuotedPath) {
    UnregProcess unreg;
    deAttachSys(earlier_.Folder(), unreg);
    ASSERT_TRUE(unreg.process);
    EXPECT_TRUE(unreg.thread);
    WaitForUnregProcess(unreg);
    EXPECT_FALSE(unreg.process);
    EXPECT_FALSE(unreg.thread);

    const std::vector<StandInCall> calls = ReadCallLog(log_);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].program, "UnReg.exe");
    EXPECT_EQ(calls[0].commandLine, "\"" + earlier_.Folder() + "\\quxlanvm\\UnReg.exe\"");
}

// A run of 2500 ms ends within the wait, so the process has already exited when
// WaitForUnregProcess returns.
TEST_F(DriverRemovalTest, WaitsForTheToolToEnd) {
    UnregProcess unreg;
    const UniqueHandle watched = StartWatched("2500", unreg);
    ASSERT_TRUE(watched);

    WaitForUnregProcess(unreg);

    EXPECT_EQ(WaitForSingleObject(watched.Get(), 0), WAIT_OBJECT_0);
}

// A run of 10000 ms outlasts the 8000 ms wait, so the process is still alive right after the call.
// It then exits on its own with code 0, which shows it was not terminated.
TEST_F(DriverRemovalTest, GoesOnAfter8000MsWithoutKillingTheTool) {
    UnregProcess unreg;
    const UniqueHandle watched = StartWatched("10000", unreg);
    ASSERT_TRUE(watched);

    WaitForUnregProcess(unreg);

    EXPECT_FALSE(unreg.process);
    EXPECT_EQ(WaitForSingleObject(watched.Get(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
    ASSERT_EQ(WaitForSingleObject(watched.Get(), 10000), WAIT_OBJECT_0);
    // Starts as 1, so a failed GetExitCodeProcess cannot pass as a clean exit.
    DWORD exitCode = 1;
    GetExitCodeProcess(watched.Get(), &exitCode);
    EXPECT_EQ(exitCode, 0u);
}

// A folder that does not exist starts no process. Waiting on the empty handles returns at once,
// and the log stays empty.
TEST_F(DriverRemovalTest, AMissingToolLeavesNothingToWaitFor) {
    UnregProcess unreg;
    deAttachSys(earlier_.Parent() + "\\Gone", unreg);
    EXPECT_FALSE(unreg.process);
    EXPECT_FALSE(unreg.thread);
    WaitForUnregProcess(unreg);
    EXPECT_TRUE(ReadCallLog(log_).empty());
}

}  // namespace
