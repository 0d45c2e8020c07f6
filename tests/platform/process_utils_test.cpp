/*
 * Tests lookup and termination of processes by name, using sleeper processes copied into temporary
 * folders, then the kill list loaded from the shipped info.ini resource. Running checks ignore
 * letter case, while KillProcessesByName terminates only exact-case matches and stops at the first
 * one it cannot end. The ShippedConfiguration fixture clears the single CIniInfoManager instance
 * before and after each test, so entries never leak between tests.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "actions/configured_processes.h"
#include "app/product_checks.h"
#include "config/config_file.h"
#include "config/ini_info_manager.h"
#include "config/resource_ids.h"
#include "platform/process_utils.h"
#include "platform/resource_file.h"
#include "tests/platform/sleeper_process.h"
#include "tests/support/test_support.h"

namespace {

// Long enough to see a terminated process end; 500 ms is used where a process must not end.
constexpr DWORD kEndWaitMs = 5000;

TEST(ProcessNames, RunningTestIgnoresCaseButKillDoesNot) {
    TempFolder folder;
    SleeperProcess product(folder.Path(), "VERezodadod.exe");

    EXPECT_TRUE(IsProcessRunning("VERezodadod.exe"));
    EXPECT_TRUE(IsProcessRunning("verezodadod.exe"));
    EXPECT_TRUE(IsProcessRunning("VEREZODADOD.EXE"));
    EXPECT_TRUE(IsProductRunning());

    // A name in another case counts as success yet ends nothing.
    EXPECT_TRUE(KillProcessesByName("verezodadod.exe"));
    EXPECT_FALSE(product.EndsWithin(500));

    EXPECT_TRUE(KillProcessesByName("VERezodadod.exe"));
    EXPECT_TRUE(product.EndsWithin(kEndWaitMs));
    EXPECT_FALSE(IsProcessRunning("VERezodadod.exe"));
    EXPECT_FALSE(IsProductRunning());
}

TEST(ProcessNames, ProductInOtherLetterCaseCountsAsRunning) {
    TempFolder folder;
    SleeperProcess product(folder.Path(), "verEZODADOD.exe");
    EXPECT_TRUE(IsProductRunning());
    EXPECT_TRUE(KillProcessesByName("VERezodadod.exe"));
    // The differently cased product is reported running, the kill still returns true, and the
    // process lives on.
    EXPECT_TRUE(product.Running());
}

TEST(ProcessNames, EmptyOrUnknownName) {
    EXPECT_FALSE(IsProcessRunning(""));
    EXPECT_FALSE(KillProcessesByName(""));
    EXPECT_FALSE(IsProcessRunning("qx-no-such-process.exe"));
    // An unknown name kills nothing and reports success, while an empty name reports failure.
    EXPECT_TRUE(KillProcessesByName("qx-no-such-process.exe"));
}

TEST(KillProcessesByName, StopsAtTheFirstProcessThatCannotBeTerminated) {
    TempFolder folder;
    const char name[] = "QXKillOrder.exe";
    SleeperProcess guarded(folder.Path(), name, SleeperProcess::Protection::DenyTerminate);
    SleeperProcess second(folder.Path(), name);
    SleeperProcess third(folder.Path(), name);
    const std::vector<DWORD> order{guarded.Id(), second.Id(), third.Id()};
    // The snapshot order decides the outcome, so the test first asserts that the guarded process
    // is listed first.
    ASSERT_EQ(ProcessIdsNamed(name), order) << "the snapshot must list the guarded one first";

    // Fails at the guarded process, so second and third are never reached.
    EXPECT_FALSE(KillProcessesByName(name));
    EXPECT_FALSE(second.EndsWithin(500));
    EXPECT_TRUE(guarded.Running());
    EXPECT_TRUE(third.Running());
}

TEST(KillProcessesByName, TerminatesEveryExactMatch) {
    TempFolder folder;
    SleeperProcess first(folder.Path(), "QXKillAll.exe");
    SleeperProcess second(folder.Path(), "QXKillAll.exe");
    EXPECT_TRUE(KillProcessesByName("QXKillAll.exe"));
    EXPECT_TRUE(first.EndsWithin(kEndWaitMs));
    EXPECT_TRUE(second.EndsWithin(kEndWaitMs));
}

class ShippedConfiguration : public ::testing::Test {
protected:
    void SetUp() override {
        // Cleared first, so entries left by other tests cannot join the kill list.
        CIniInfoManager::Instance().ClearEntries();
        // Writes the embedded resource out as info.ini, then loads it.
        ASSERT_TRUE(WriteResourceToFile(folder.Path(), "info.ini", IDR_INFO_INI, "INI"));
        LoadIniFile(folder.File("info.ini"));
    }
    void TearDown() override { CIniInfoManager::Instance().ClearEntries(); }

    TempFolder folder;
};

// Only names matching the kill list exactly, letter case included, are stopped.
TEST_F(ShippedConfiguration, StopConfiguredProcessesStopsExactNamesOfTheKillList) {
    SleeperProcess product(folder.Path(), "VERezodadod.exe");
    SleeperProcess autoRun(folder.Path(), "DIDazuviDuru.exe");
    // Listed as "qxcheckvirtualization.exe": running, but not terminated.
    SleeperProcess otherCase(folder.Path(), "QXCheckVirtualization.exe");
    SleeperProcess unlisted(folder.Path(), "QXUnlisted.exe");

    StopConfiguredProcesses();

    EXPECT_TRUE(product.EndsWithin(kEndWaitMs));
    EXPECT_TRUE(autoRun.EndsWithin(kEndWaitMs));
    EXPECT_TRUE(otherCase.Running());
    EXPECT_TRUE(unlisted.Running());
}

TEST(StopConfiguredProcesses, WithoutAKillListStopsNothing) {
    CIniInfoManager::Instance().ClearEntries();
    // The product is named only under KILL_PROGRESS, which StopConfiguredProcesses must not act
    // on.
    CIniInfoManager::Instance().AddEntry("KILL_PROGRESS", "progress", "VERezodadod.exe");
    TempFolder folder;
    SleeperProcess product(folder.Path(), "VERezodadod.exe");
    StopConfiguredProcesses();
    EXPECT_TRUE(product.Running());
    CIniInfoManager::Instance().ClearEntries();
}

TEST(StartProgram, StartsTheCommandLineWithoutWaiting) {
    TempFolder folder;
    const std::string program = CopySleeper(folder.Path(), "QXStarted.exe");
    // Returns once the process has started; the quoted path plus an argument form its command
    // line.
    ASSERT_TRUE(StartProgram("\"" + program + "\" argument"));
    EXPECT_TRUE(IsProcessRunning("QXStarted.exe"));
    EXPECT_TRUE(KillProcessesByName("QXStarted.exe"));
    // Its file goes with the folder only once it has ended.
    for (int tries = 0; tries < 50 && IsProcessRunning("QXStarted.exe"); ++tries) Sleep(100);

    // A program that does not exist makes it return false.
    EXPECT_FALSE(StartProgram("\"" + folder.File("absent.exe") + "\""));
}

}  // namespace
