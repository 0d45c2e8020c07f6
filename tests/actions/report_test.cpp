/*
 * Tests the install report: the version argument, the length limit and quoting of its command
 * line, and SubmitInstallReport against the user's real report folder. ReportFolderTest saves that
 * folder's settings file and report program in SetUp and restores them in TearDown.
 * SubmitInstallReportIn is tested on temporary folders. The copied report program records its
 * calls in the file that QX_CALL_LOG names, and WaitForCalls polls that log. submitconfig.ini is
 * expected to hold CONFIG installPath and Version, and SUBMIT install=1 after a report.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "actions/install_report.h"
#include "actions/report_command_line.h"
#include "config/ini_info_manager.h"
#include "platform/file_utils.h"
#include "platform/process_utils.h"
#include "tests/stand_ins/call_log_reader.h"
#include "tests/stand_ins/stand_in_programs.h"
#include "tests/support/test_support.h"

namespace {

constexpr char kReportProgram[] = "HttpInstallSubmit.exe";
constexpr char kShippedVersion[] = "1.1.17.2108";
// The longest time WaitForCalls polls before it gives up.
constexpr DWORD kChildWaitMs = 10000;

void PlaceReportProgram(const std::string& target) {
    ASSERT_TRUE(CopyStandIn(kReportProgram, target)) << target;
}

std::string CurrentFolder() {
    char folder[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, folder);
    return folder;
}

// The "<missing>" default makes a missing key differ from an empty value. Values longer than the
// buffer come back cut short.
std::string ReadSetting(const std::string& iniPath, const char* section, const char* key) {
    char value[MAX_PATH] = {};
    GetPrivateProfileStringA(section, key, "<missing>", value, MAX_PATH, iniPath.c_str());
    return value;
}

// Waits until the log holds `count` calls and no report program runs any
// more, so that no test leaves one behind.
std::vector<StandInCall> WaitForCalls(const std::string& logPath, std::size_t count) {
    // The unsigned DWORD subtraction gives the right elapsed time even if the tick count wraps
    // around.
    const DWORD start = GetTickCount();
    std::vector<StandInCall> calls = ReadCallLog(logPath);
    while (GetTickCount() - start < kChildWaitMs &&
           (calls.size() < count || IsProcessRunning(kReportProgram))) {
        Sleep(50);
        calls = ReadCallLog(logPath);
    }
    return calls;
}

// The argument is the text after the last dot, followed by "_0", in quotes. With no dot the whole
// version is used, so "7" gives "\"7_0\"". A trailing dot leaves the text empty.
TEST(ReportArgument, BuildNumberAfterTheLastDot) {
    const struct {
        const char* version;
        const char* argument;
    } cases[] = {
        {"1.1.17.2108", "\"2108_0\""},
        {"7", "\"7_0\""},
        {"", "\"_0\""},
        {"1.2.", "\"_0\""},
    };
    for (const auto& c : cases) EXPECT_EQ(ReportArgument(c.version), c.argument) << c.version;
}

// A space in the user folder's name must not split the program path, so the path is quoted.
TEST(BuildReportCommandLine, QuotesTheProgramSoASpacedFolderCannotStartAnotherProgram) {
    std::string line;
    ASSERT_TRUE(BuildReportCommandLine(
        "C:\\users\\Li Lei\\AppData\\Roaming\\VERezodadod\\HttpInstallSubmit.exe",
        kShippedVersion, line));
    EXPECT_EQ(line,
              "\"C:\\users\\Li Lei\\AppData\\Roaming\\VERezodadod\\HttpInstallSubmit.exe\" "
              "\"2108_0\"");
}

// The limit covers the whole finished line. A path of kMaxReportCommandLine minus 8 bytes fills it
// exactly, and one byte more is refused without touching the output.
TEST(BuildReportCommandLine, LimitCountsTheLineAsStarted) {
    // Quotes, space and "7_0" in quotes take 8 bytes besides the path.
    const std::string fits(kMaxReportCommandLine - 8, 'p');
    std::string line;
    ASSERT_TRUE(BuildReportCommandLine(fits, "7", line));
    EXPECT_EQ(line.size(), kMaxReportCommandLine);

    line = "untouched";
    EXPECT_FALSE(BuildReportCommandLine(fits + "p", "7", line));
    EXPECT_EQ(line, "untouched");
}

// Runs against the user's real report folder, putting back its settings
// file and report program, or their absence, afterwards.
class ReportFolderTest : public ::testing::Test {
protected:
    // ASSERT stops the test if there is no report folder path. Existing file bytes are kept before
    // the file is deleted, so each test starts without either file.
    void SetUp() override {
        folder_ = ReportFolderPath();
        ASSERT_FALSE(folder_.empty());
        folderExisted_ = DirectoryExists(folder_);
        for (Saved& file : saved_) {
            file.path = folder_ + "\\" + file.name;
            file.existed = FileExists(file.path);
            if (file.existed) file.bytes = ReadFileBytes(file.path);
            DeleteFileA(file.path.c_str());
        }
        CIniInfoManager::Instance().ClearEntries();
    }

    // Writes back each file that existed and deletes any that did not. The folder is removed only
    // if the test created it, and RemoveDirectoryA leaves it if it is not empty.
    void TearDown() override {
        CIniInfoManager::Instance().ClearEntries();
        for (const Saved& file : saved_) {
            if (file.existed) {
                WriteFileBytes(file.path, file.bytes);
            } else {
                DeleteFileA(file.path.c_str());
            }
        }
        if (!folderExisted_) RemoveDirectoryA(folder_.c_str());
    }

    // Replaces the whole store with just the DisplayVersion entry.
    void SetVersion(const std::string& version) {
        CIniInfoManager::Instance().ClearEntries();
        CIniInfoManager::Instance().AddEntry("QUXLAN_INFO", "DisplayVersion", version);
    }

    std::string SettingsPath() const { return folder_ + "\\submitconfig.ini"; }
    std::string Setting(const char* section, const char* key) const {
        return ReadSetting(SettingsPath(), section, key);
    }
    std::string ExpectedCommandLine(const std::string& argument) const {
        return "\"" + folder_ + "\\" + kReportProgram + "\" " + argument;
    }

    TempFolder installDir_;
    TempFolder logFolder_;
    const std::string logPath_ = logFolder_.File("calls.log");
    ScopedEnvironmentVariable callLog_{"QX_CALL_LOG", logPath_};
    std::string folder_;

private:
    // One file in the report folder: its name, whether it existed before the test, and its bytes.
    struct Saved {
        explicit Saved(const char* fileName) : name(fileName) {}
        const char* name;
        std::string path;
        bool existed = false;
        std::string bytes;
    };
    bool folderExisted_ = false;
    // The settings file and the report program are the two files the tests change in the real
    // folder.
    Saved saved_[2] = {Saved("submitconfig.ini"), Saved(kReportProgram)};
};

// install=2 still counts as not sent. Each start is logged with the quoted program and argument,
// and afterwards the settings record the install folder, the version and install=1.
TEST_F(ReportFolderTest, StartsTheReportWhileNotYetSent) {
    const struct {
        const char* name;
        const char* earlierSettings;  // nullptr: no settings file yet
        const char* version;
        const char* argument;
    } cases[] = {
        {"first installation", nullptr, kShippedVersion, "\"2108_0\""},
        {"install=2 is not sent", "[SUBMIT]\r\ninstall=2\r\n", kShippedVersion, "\"2108_0\""},
        {"version without a dot", nullptr, "7", "\"7_0\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no settings and an empty log, so the cases do not affect each
        // other.
        DeleteFileA(SettingsPath().c_str());
        DeleteFileA(logPath_.c_str());
        PlaceReportProgram(installDir_.File(kReportProgram));
        SetVersion(c.version);
        ASSERT_TRUE(CopySubmitTool(installDir_.Path()));
        if (c.earlierSettings) WriteFileBytes(SettingsPath(), c.earlierSettings);

        EXPECT_TRUE(SubmitInstallReport(installDir_.Path()));

        const std::vector<StandInCall> calls = WaitForCalls(logPath_, 1);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].program, kReportProgram);
        EXPECT_EQ(calls[0].commandLine, ExpectedCommandLine(c.argument));
        // The report program runs in this process's current folder.
        EXPECT_EQ(calls[0].folder, CurrentFolder());
        EXPECT_EQ(Setting("CONFIG", "installPath"), installDir_.Path());
        EXPECT_EQ(Setting("CONFIG", "Version"), c.version);
        EXPECT_EQ(Setting("SUBMIT", "install"), "1");
    }
}

// Checks only the order of the parts, each found after the end of the one before it. Other text
// between them is allowed.
TEST_F(ReportFolderTest, SettingsAreWrittenInOrder) {
    SetVersion(kShippedVersion);
    // CopySubmitTool is not called here, so the folder is created directly. If it already exists,
    // that is accepted.
    ASSERT_TRUE(CreateDirectoryA(folder_.c_str(), nullptr) || DirectoryExists(folder_));
    SubmitInstallReport(installDir_.Path());

    const std::string text = ReadFileBytes(SettingsPath());
    const std::vector<std::string> order{"[CONFIG]", "installPath=", "Version=", "[SUBMIT]",
                                         "install=1"};
    std::size_t position = 0;
    for (const std::string& part : order) {
        const std::size_t found = text.find(part, position);
        ASSERT_NE(found, std::string::npos) << part << " in order in:\n" << text;
        position = found + part.size();
    }
}

// After a first report has set install=1, a later install rewrites the path and version but
// returns false and starts no second program.
TEST_F(ReportFolderTest, SecondInstallationRewritesTheSettingsButStartsNothing) {
    PlaceReportProgram(installDir_.File(kReportProgram));
    SetVersion(kShippedVersion);
    ASSERT_TRUE(CopySubmitTool(installDir_.Path()));
    ASSERT_TRUE(SubmitInstallReport(installDir_.Path()));
    ASSERT_EQ(WaitForCalls(logPath_, 1).size(), 1u);

    TempFolder laterDir;
    PlaceReportProgram(laterDir.File(kReportProgram));
    SetVersion("1.1.18.2200");
    ASSERT_TRUE(CopySubmitTool(laterDir.Path()));
    EXPECT_FALSE(SubmitInstallReport(laterDir.Path()));

    // Still one call, with the wait giving a stray second start time to show up.
    EXPECT_EQ(WaitForCalls(logPath_, 1).size(), 1u);
    EXPECT_EQ(Setting("CONFIG", "installPath"), laterDir.Path());
    EXPECT_EQ(Setting("CONFIG", "Version"), "1.1.18.2200");
    EXPECT_EQ(Setting("SUBMIT", "install"), "1");
}

// With no report program in the install folder, copying fails but the report folder is still
// created. The settings are written even though nothing is started.
TEST_F(ReportFolderTest, MissingReportProgramStillWritesTheSettings) {
    SetVersion(kShippedVersion);
    EXPECT_FALSE(CopySubmitTool(installDir_.Path()));
    EXPECT_TRUE(DirectoryExists(folder_));
    EXPECT_FALSE(SubmitInstallReport(installDir_.Path()));

    EXPECT_TRUE(WaitForCalls(logPath_, 0).empty());
    EXPECT_EQ(Setting("CONFIG", "installPath"), installDir_.Path());
    EXPECT_EQ(Setting("CONFIG", "Version"), kShippedVersion);
    EXPECT_EQ(Setting("SUBMIT", "install"), "1");
}

// A report folder below a folder with a space, beside a program named after
// the part before the space: an unquoted line would start that one instead.
TEST(SubmitInstallReportIn, SpacedFolderStartsTheReportProgramItself) {
    TempFolder root;
    TempFolder installDir;
    TempFolder logFolder;
    ScopedEnvironmentVariable callLog("QX_CALL_LOG", logFolder.File("calls.log"));
    const std::string reportFolder = root.File("Quxlan report");
    ASSERT_TRUE(CreateDirectoryA(reportFolder.c_str(), nullptr));
    PlaceReportProgram(reportFolder + "\\" + kReportProgram);
    PlaceReportProgram(root.File("Quxlan.exe"));

    EXPECT_TRUE(SubmitInstallReportIn(reportFolder, installDir.Path(), kShippedVersion));

    const std::vector<StandInCall> calls = WaitForCalls(logFolder.File("calls.log"), 1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].program, kReportProgram);
    EXPECT_EQ(calls[0].commandLine,
              "\"" + reportFolder + "\\" + kReportProgram + "\" \"2108_0\"");
}

// A report folder that does not exist is not created. No settings are written and nothing is
// started.
TEST(SubmitInstallReportIn, MissingReportFolderWritesNothing) {
    TempFolder root;
    TempFolder logFolder;
    ScopedEnvironmentVariable callLog("QX_CALL_LOG", logFolder.File("calls.log"));
    const std::string reportFolder = root.File("VERezodadod");

    EXPECT_FALSE(SubmitInstallReportIn(reportFolder, root.Path(), kShippedVersion));

    EXPECT_FALSE(DirectoryExists(reportFolder));
    EXPECT_FALSE(FileExists(reportFolder + "\\submitconfig.ini"));
    EXPECT_TRUE(ReadCallLog(logFolder.File("calls.log")).empty());
}

}  // namespace
