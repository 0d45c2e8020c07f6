#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "actions/vbox_driver.h"
#include "tests/actions/vmware_fixtures.h"
#include "tests/stand_ins/call_log_reader.h"
#include "tests/stand_ins/stand_in_programs.h"
#include "tests/support/test_support.h"

namespace {

constexpr char kRegDelayMs[] = "1500";

TEST(InstallVBoxDriver, RunsRegFromAFolderWithBlanksAndWaitsForIt) {
    TempFolder root;
    const std::string installDir = root.File("Product Folder");
    ASSERT_TRUE(CreateDirectoryA(installDir.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA((installDir + "\\quxlanvm").c_str(), nullptr));
    ASSERT_TRUE(CopyStandIn("quxlanvm\\Reg.exe", installDir + "\\quxlanvm\\Reg.exe"));
    // What an unquoted command line would start instead.
    ASSERT_TRUE(CopyStandIn("quxlanvm\\Reg.exe", root.File("Product.exe")));
    ScopedEnvironmentVariable log("QX_CALL_LOG", root.File("calls.log"));
    ScopedEnvironmentVariable delay("QX_DELAY_MS_REG", kRegDelayMs);

    const ULONGLONG start = GetTickCount64();
    InstallVBoxDriver(installDir);
    const ULONGLONG elapsed = GetTickCount64() - start;

    const std::vector<StandInCall> calls = ReadCallLog(root.File("calls.log"));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].program, "Reg.exe");
    // The whole command line is just the quoted program path; the blank in "Product Folder" would
    // otherwise split it.
    EXPECT_EQ(calls[0].commandLine, "\"" + installDir + "\\quxlanvm\\Reg.exe\"");
    // It returns only once the tool has ended.
    EXPECT_GE(elapsed, std::stoull(kRegDelayMs));
}

TEST(InstallVBoxDriver, StartsNothingWithoutTheToolFolder) {
    TempFolder root;
    const std::string installDir = root.File("Product");
    ASSERT_TRUE(CreateDirectoryA(installDir.c_str(), nullptr));
    // Reg.exe placed directly in the install folder, not in quxlanvm, must not be started.
    ASSERT_TRUE(CopyStandIn("quxlanvm\\Reg.exe", installDir + "\\Reg.exe"));
    ScopedEnvironmentVariable log("QX_CALL_LOG", root.File("calls.log"));

    InstallVBoxDriver(installDir);

    EXPECT_TRUE(ReadCallLog(root.File("calls.log")).empty());
}

}  // namespace
