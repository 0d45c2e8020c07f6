/*
 * Checks how CheckVMwareInstallLog judges the files below the VMware log folder, and that
 * ClearVMwareLogs empties that folder. Each case gets the log folder moved aside, writes one log,
 * dates it back with SetCreationAge and compares the verdict. The cases show that only a path
 * containing "Failed" in that letter case counts as a failure, and only while the file is recent:
 * 30 s counts as recent, 180 s does not.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <string>

#include "actions/vmware_logs.h"
#include "platform/file_utils.h"
#include "platform/unique_handle.h"
#include "tests/actions/vmware_fixtures.h"
#include "tests/support/test_support.h"

namespace {

// FILETIME counts 100-nanosecond ticks, so going 30 s back subtracts 300,000,000 ticks.
constexpr std::int64_t kTicksPerSecond = 10000000;

// Dates the file `ageSeconds` back. Wine keeps no creation time of its own
// and reports one from the others, so all three are set.
void SetCreationAge(const std::string& path, int ageSeconds) {
    UniqueHandle file(CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(file.Valid()) << path;
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER ticks;
    ticks.LowPart = now.dwLowDateTime;
    ticks.HighPart = now.dwHighDateTime;
    ticks.QuadPart -= static_cast<std::uint64_t>(ageSeconds) * kTicksPerSecond;
    FILETIME past;
    past.dwLowDateTime = ticks.LowPart;
    past.dwHighDateTime = ticks.HighPart;
    ASSERT_TRUE(SetFileTime(file.Get(), &past, &past, &past));
}

TEST(CheckVMwareInstallLog, FailsOnlyForAFreshLogNamedFailed) {
    struct Case {
        const char* log;  // below the log folder
        int ageSeconds;
        bool succeeded;
    };
    const Case cases[] = {
        {"VMware-20240101120000-Failed-Install.log", 0, false},
        {"VMware-Failed-Install.log", 30, false},
        {"VMware-Failed-Install.log", 180, true},
        {"vmware-20240101120000-Install.log", 0, true},
        {"vmware-failed-install.log", 0, true},    // "Failed" with its letter case only
        {"Failed\\vmware-Install.log", 0, false},  // anywhere in the path
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.log) + ", " + std::to_string(c.ageSeconds) + " s old");
        ScopedVMwareLogFolder logs;
        logs.Create();
        // The Failed folder is made in every case, so that the last case, whose log lies inside
        // it, can write its file.
        CreateDirectoryA((logs.Path() + "\\Failed").c_str(), nullptr);
        const std::string path = logs.Path() + "\\" + c.log;
        WriteFileBytes(path, "log");
        SetCreationAge(path, c.ageSeconds);
        EXPECT_EQ(CheckVMwareInstallLog(), c.succeeded);
    }
}

TEST(CheckVMwareInstallLog, SucceedsWithoutLogs) {
    ScopedVMwareLogFolder logs;
    EXPECT_TRUE(CheckVMwareInstallLog());  // no folder
    logs.Create();
    EXPECT_TRUE(CheckVMwareInstallLog());  // empty folder
}

TEST(ClearVMwareLogs, EmptiesTheFolderAndKeepsIt) {
    ScopedVMwareLogFolder logs;
    logs.Create();
    CreateDirectoryA((logs.Path() + "\\older").c_str(), nullptr);
    WriteFileBytes(logs.Path() + "\\older\\VMware-Failed-Install.log", "log");
    WriteFileBytes(logs.Path() + "\\vmware-Install.log", "log");
    // A read-only file is included because the check below expects it gone as well.
    SetFileAttributesA((logs.Path() + "\\vmware-Install.log").c_str(), FILE_ATTRIBUTE_READONLY);

    ClearVMwareLogs();

    EXPECT_TRUE(DirectoryExists(logs.Path()));
    std::vector<std::string> left;
    ListFilesRecursive(logs.Path(), left);
    EXPECT_TRUE(left.empty());
    EXPECT_FALSE(DirectoryExists(logs.Path() + "\\older"));
    EXPECT_TRUE(CheckVMwareInstallLog());
}

}  // namespace
