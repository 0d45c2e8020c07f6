/*
 * Runs the uninstall sequence over a real installation built in a temporary folder, then checks
 * what remains. Installation creates folders and files and lists each in the job's items. It also
 * writes the install journal, copies in UnReg.exe and creates an uninstall registry key holding
 * the display name. Tests call RunUninstallSteps with a percent callback and a hand-over callback,
 * then inspect the returned tally, the disk, the key and the call log.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "pages/uninstall_sequence.h"
#include "platform/ansi_text.h"
#include "tests/platform/registry_fixture.h"
#include "tests/stand_ins/call_log_reader.h"
#include "tests/stand_ins/stand_in_programs.h"
#include "tests/support/test_support.h"

namespace {

// True for any path that has attributes, so it covers folders as well as files.
bool Exists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// An installation as the installer leaves it, with its journal's items and
// what the user added in a case.
class Installation {
public:
    // Folders are listed parent first, starting with the installation folder itself. User files,
    // when asked for, are written but kept out of the items, so the sequence has to leave them in
    // place.
    explicit Installation(bool userFiles) {
        dir_ = root_.File("Q Desk");
        for (const char* folder : {"", "\\quxlanvm", "\\data", "\\data\\cache"}) {
            CreateDirectoryA((dir_ + folder).c_str(), nullptr);
            job.items.folders.push_back(WidenAnsi(dir_ + folder));
        }
        for (const char* file : {"\\VERezodadod.exe", "\\uninstall.exe", "\\data\\a.bin",
                                 "\\data\\cache\\b.bin"}) {
            WriteFileBytes(dir_ + file, "ours");
            job.items.files.push_back(WidenAnsi(dir_ + file));
        }
        // UnReg.exe sits in the listed quxlanvm folder and is in the file list, so the sequence
        // both runs it and removes it.
        EXPECT_TRUE(CopyStandIn("quxlanvm\\UnReg.exe", dir_ + "\\quxlanvm\\UnReg.exe"));
        job.items.files.push_back(WidenAnsi(dir_ + "\\quxlanvm\\UnReg.exe"));
        // The journal is written to disk but added to no item list.
        WriteFileBytes(NarrowToAnsi(InstallJournalPath(WidenAnsi(dir_))), "journal");
        if (userFiles) {
            WriteFileBytes(dir_ + "\\my notes.txt", "the user's");
            WriteFileBytes(dir_ + "\\data\\my save.dat", "the user's");
        }
        job.installDir = WidenAnsi(dir_);
        job.displayName = "Quxlan苹果桌面版";
        // The job names the fixture's key, which the sequence is expected to delete; the fixture
        // deletes it again on destruction.
        job.uninstallKeyName = key_.Name();
        job.ownFile = WidenAnsi(dir_ + "\\uninstall.exe");
        key_.SetText("DisplayName", job.displayName);
    }

    const std::string& Dir() const { return dir_; }
    bool KeyExists() const { return RegistryKeyExists(HKEY_LOCAL_MACHINE, key_.Path()); }
    std::string CallLog() const { return root_.File("calls.log"); }

    // Public, so each test can pass it to RunUninstallSteps as built.
    UninstallJob job;

private:
    TempFolder root_;
    ScopedUninstallKey key_;
    std::string dir_;
};

// In both cases there must be no failures and exactly one hand-over. Percents must rise strictly
// from 0 to 100. The key must be gone and UnReg.exe called once.
TEST(UninstallSequence, RemovesEverythingListedAndKeepsTheUsersFiles) {
    for (const bool userFiles : {false, true}) {
        SCOPED_TRACE(userFiles ? "with the user's files" : "without");
        Installation installation(userFiles);
        // Points QX_CALL_LOG at the fixture's calls.log for this case, which is where ReadCallLog
        // reads the calls back.
        const ScopedEnvironmentVariable callLog("QX_CALL_LOG", installation.CallLog());
        std::vector<int> percents;
        int handOvers = 0;
        bool ownFileThereAtHandOver = false;
        const std::string dir = installation.Dir();
        // The hand-over callback records whether uninstall.exe is still present at that moment and
        // returns no handle.
        const RemovalTally tally = RunUninstallSteps(
            installation.job, [&percents](int percent) { percents.push_back(percent); },
            [&](const RemovalTally&) {
                ++handOvers;
                ownFileThereAtHandOver = Exists(dir + "\\uninstall.exe");
                return HANDLE{nullptr};
            });

        EXPECT_TRUE(tally.failed.empty());
        EXPECT_EQ(handOvers, 1);
        EXPECT_TRUE(ownFileThereAtHandOver);
        ASSERT_FALSE(percents.empty());
        EXPECT_EQ(percents.front(), 0);
        EXPECT_EQ(percents.back(), 100);
        // Strictly rising: 0, 40, 100 passes, while a repeated value fails.
        for (std::size_t i = 1; i < percents.size(); ++i) EXPECT_LT(percents[i - 1], percents[i]);
        EXPECT_FALSE(installation.KeyExists());
        const std::vector<StandInCall> calls = ReadCallLog(installation.CallLog());
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].program, "UnReg.exe");
        // With user files, the folders holding them stay while every listed item and the journal
        // go. Without them, the whole installation folder is gone.
        if (userFiles) {
            EXPECT_TRUE(FileExists(dir + "\\my notes.txt"));
            EXPECT_TRUE(FileExists(dir + "\\data\\my save.dat"));
            for (const char* gone : {"\\VERezodadod.exe", "\\uninstall.exe", "\\quxlanvm",
                                     "\\data\\a.bin", "\\data\\cache"}) {
                EXPECT_FALSE(Exists(dir + gone)) << gone;
            }
            EXPECT_FALSE(Exists(NarrowToAnsi(InstallJournalPath(WidenAnsi(dir)))));
        } else {
            EXPECT_FALSE(Exists(dir));
        }
    }
}

// Opening a.bin without sharing makes its deletion fail. The tally must name only that file, while
// every other listed item and the key are still removed.
TEST(UninstallSequence, AFileInUseIsReportedAndTheRestGoes) {
    Installation installation(false);
    const std::string dir = installation.Dir();
    const HANDLE held = CreateFileA((dir + "\\data\\a.bin").c_str(), GENERIC_READ, 0, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // Both callbacks may be null.
    const RemovalTally tally = RunUninstallSteps(installation.job, nullptr, nullptr);
    // Released only after the run, so the file is held for the whole sequence.
    CloseHandle(held);
    ASSERT_EQ(tally.failed.size(), 1u);
    EXPECT_EQ(tally.failed[0], WidenAnsi(dir + "\\data\\a.bin"));
    EXPECT_FALSE(Exists(dir + "\\VERezodadod.exe"));
    EXPECT_FALSE(Exists(dir + "\\uninstall.exe"));
    EXPECT_FALSE(Exists(dir + "\\data\\cache"));
    EXPECT_FALSE(installation.KeyExists());
}

}  // namespace
