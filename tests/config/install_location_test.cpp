/*
 * Tests how the installer picks and checks its install folder. It covers the default folder taken
 * from the temp drive and the process kind, the folder dialog, the free-space check against the
 * MIN_INSTALL_SPACE section, a real drive query, and the refusal of paths with Chinese characters.
 * The dialog and free-space tests replace the system calls with functions defined here. Those
 * functions read and record file-level variables, so each test sets them before use.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <string>

#include "config/hard_disk_manager.h"
#include "config/ini_info_manager.h"
#include "config/install_folder_dialog.h"
#include "config/install_location.h"
#include "config/install_refusals.h"
#include "config/install_space.h"
#include "platform/text_utils.h"
#include "tests/support/test_support.h"

namespace {

struct DefaultFolderCase {
    const char* tempPath;
    bool wow64;
    const char* folder;
};

TEST(DefaultInstallFolder, TempDriveAndProgramFilesOfTheProcessKind) {
    // The drive follows the temp path and the wow64 flag picks Program Files (x86). For example,
    // "D:\tmp\" under WOW64 gives "D:\Program Files (x86)\VERezodadod".
    const DefaultFolderCase cases[] = {
        {"C:\\users\\q\\Temp\\", false, "C:\\Program Files\\VERezodadod"},
        {"C:\\users\\q\\Temp\\", true, "C:\\Program Files (x86)\\VERezodadod"},
        {"D:\\tmp\\", false, "D:\\Program Files\\VERezodadod"},
        {"D:\\tmp\\", true, "D:\\Program Files (x86)\\VERezodadod"},
    };
    for (const DefaultFolderCase& c : cases) {
        EXPECT_EQ(DefaultInstallFolder(c.tempPath, c.wow64), c.folder)
            << c.tempPath << (c.wow64 ? " under WOW64" : "");
    }
}

TEST(ChooseDefaultInstallFolder, PreviousFolderWins) {
    EXPECT_EQ(ChooseDefaultInstallFolder("E:\\Apps\\VERezodadod"), "E:\\Apps\\VERezodadod");
}

TEST(ChooseDefaultInstallFolder, UsesTheTempFolderDriveUnderWow64) {
    BOOL wow64 = FALSE;
    ASSERT_TRUE(IsWow64Process(GetCurrentProcess(), &wow64));
    ASSERT_TRUE(wow64) << "Wine's 64-bit prefix runs this 32-bit test under WOW64";

    // TMP is changed for this scope only. The expected folder follows its drive D:, and the
    // process is required to run under WOW64 so that Program Files (x86) is expected.
    const ScopedEnvironmentVariable tmp("TMP", "D:\\tmp");
    EXPECT_EQ(ChooseDefaultInstallFolder(""), "D:\\Program Files (x86)\\VERezodadod");
}

// What the fake dialog returns; an empty string stands for Cancel, as CancelChangesNothing shows.
std::string chosenFolder;
std::string AnswerDialog() { return chosenFolder; }

TEST(BrowseInstallFolder, AppendsTheProductFolderToTheChoice) {
    const struct {
        const char* chosen;
        const char* installDir;
    } cases[] = {
        {"D:\\", "D:\\VERezodadod"},
        {"D:\\Games", "D:\\Games\\VERezodadod"},
        {"D:\\Games\\", "D:\\Games\\VERezodadod"},
    };
    // The backslash is not doubled: "D:\" and "D:\Games\" each get exactly one before VERezodadod.
    for (const auto& c : cases) {
        chosenFolder = c.chosen;
        std::string installDir = "C:\\before";
        EXPECT_TRUE(BrowseInstallFolder(installDir, &AnswerDialog)) << c.chosen;
        EXPECT_EQ(installDir, c.installDir) << c.chosen;
    }
}

TEST(BrowseInstallFolder, CancelChangesNothing) {
    chosenFolder.clear();
    std::string installDir = "C:\\before";
    EXPECT_FALSE(BrowseInstallFolder(installDir, &AnswerDialog));
    EXPECT_EQ(installDir, "C:\\before");
}

// The free-space seam: every query reports `freeBytes` unless told to fail,
// and records the drive it was asked about.
std::uint64_t freeBytes = 0;
bool queryFails = false;
std::string queriedDrive;

bool FakeQuery(const std::string& drive, DiskSpace& space) {
    queriedDrive = drive;
    if (queryFails) return false;
    space.freeBytesAvailable = freeBytes;
    // Three distinct made-up figures let AsksAboutTheFoldersDriveAndKeepsItsFigures tell that each
    // one is copied into the disk manager.
    space.totalBytes = freeBytes * 2;
    space.totalFreeBytes = freeBytes + 1;
    return true;
}

constexpr double kGiB = 1024.0 * 1024.0 * 1024.0;

class InstallSpace : public ::testing::Test {
protected:
    void SetUp() override {
        CIniInfoManager::Instance().ClearEntries();
        queryFails = false;
        queriedDrive.clear();
    }
    void TearDown() override { CIniInfoManager::Instance().ClearEntries(); }

    // Sets the fake free space, adds the minimum as MIN_INSTALL_SPACE / size_GB unless it is null,
    // and checks a folder on drive D:.
    bool Check(double freeGiB, const char* minimum, int& required) {
        freeBytes = static_cast<std::uint64_t>(freeGiB * kGiB);
        if (minimum != nullptr) {
            CIniInfoManager::Instance().AddEntry("MIN_INSTALL_SPACE", "size_GB", minimum);
        }
        return CheckInstallSpace("D:\\Games\\VERezodadod", required, disks);
    }

    CHardDiskManager disks{&FakeQuery};
};

struct SpaceCase {
    double freeGiB;
    const char* minimum;  // nullptr: no MIN_INSTALL_SPACE section
    bool passes;
    int required;  // preset to 7, which a minimum that is not a number leaves
};

TEST_F(InstallSpace, ComparesTheRoundedFreeSpaceWithTheMinimum) {
    // Free space in GiB is compared after rounding to two decimals, so 0.996 passes a minimum of 1
    // and 0.994 fails it. When there is no minimum, or the minimum is not a number, the check
    // passes and required keeps its preset 7.
    const SpaceCase cases[] = {
        {0.996, "1", true, 1},   // rounded to 1.00 first
        {0.994, "1", false, 1},  // 0.99
        {1.4, "1.5", false, 1},  // compared as 1.5, reported as its integer part
        {1.5, "1.5", true, 1},
        {5.0e9, "1", true, 1},   // huge drives fit the figure
        {0.0, nullptr, true, 7},
        {0.0, "lots", true, 7},
    };
    for (const SpaceCase& c : cases) {
        CIniInfoManager::Instance().ClearEntries();
        int required = 7;
        EXPECT_EQ(Check(c.freeGiB, c.minimum, required), c.passes)
            << c.freeGiB << " GiB free, minimum " << (c.minimum ? c.minimum : "none");
        EXPECT_EQ(required, c.required) << "minimum " << (c.minimum ? c.minimum : "none");
    }
    EXPECT_EQ(LowDiskSpaceMessage(1), "安装路径所在磁盘空间不足,最低需1GB空间!");
}

TEST_F(InstallSpace, AsksAboutTheFoldersDriveAndKeepsItsFigures) {
    int required = 0;
    EXPECT_TRUE(Check(0.996, "1", required));
    EXPECT_EQ(queriedDrive, "D:");
    EXPECT_EQ(disks.Space().freeBytesAvailable, freeBytes);
    EXPECT_EQ(disks.Space().totalBytes, freeBytes * 2);
    EXPECT_EQ(disks.Space().totalFreeBytes, freeBytes + 1);
}

TEST_F(InstallSpace, FirstEntryOfTheSectionCountsWhateverItsKey) {
    // This entry is added before Check adds size_GB, so it stands first in the section and its 3
    // is the minimum: 2 GiB free fails.
    CIniInfoManager::Instance().AddEntry("MIN_INSTALL_SPACE", "other", "3");
    int required = 0;
    EXPECT_FALSE(Check(2.0, "1", required));
    EXPECT_EQ(required, 3);
}

TEST_F(InstallSpace, FailedQueryCountsAsNoSpaceAndKeepsTheLastFigures) {
    int required = 0;
    ASSERT_TRUE(Check(50.0, "1", required));
    const std::uint64_t known = disks.Space().freeBytesAvailable;

    // From here on the fake refuses every query, so the check fails even though the last good
    // query found 50 GiB.
    queryFails = true;
    EXPECT_FALSE(CheckInstallSpace("E:\\VERezodadod", required, disks));
    EXPECT_EQ(queriedDrive, "E:");
    EXPECT_EQ(disks.Space().freeBytesAvailable, known);

    // With the section gone the minimum is 0, so even a failed query passes.
    CIniInfoManager::Instance().ClearEntries();
    EXPECT_TRUE(CheckInstallSpace("E:\\VERezodadod", required, disks)) << "minimum 0";
}

TEST(HardDiskManager, QueriesTheRealDrive) {
    CHardDiskManager& disks = CHardDiskManager::Instance();
    EXPECT_EQ(&disks, &CHardDiskManager::Instance());
    ASSERT_TRUE(disks.QueryDrive("C:"));
    EXPECT_GT(disks.Space().totalBytes, 0u);
    EXPECT_LE(disks.Space().freeBytesAvailable, disks.Space().totalBytes);
    EXPECT_FALSE(disks.QueryDrive(""));
}

TEST(ChinesePath, RefusalTextAndCheck) {
    // The message must match exactly, and one folder named in Chinese characters is enough to flag
    // the whole path.
    EXPECT_STREQ(kChinesePathMessage, "Quxlan苹果桌面版不支持中文路径安装，请重新选择路径!");
    EXPECT_TRUE(ContainsChineseCharacters("D:\\软件\\VERezodadod"));
    EXPECT_FALSE(ContainsChineseCharacters("D:\\Games\\VERezodadod"));
}

}  // namespace
