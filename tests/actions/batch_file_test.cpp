#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "actions/vmware_commands.h"
#include "platform/batch_file.h"
#include "tests/stand_ins/call_log_reader.h"
#include "tests/stand_ins/stand_in_programs.h"
#include "tests/support/test_support.h"

namespace {

// Expected bytes: each % doubled, since cmd reads %% in a batch file as one %, so 100% becomes
// 100%%. Lines end in CRLF, and an exit line follows the command.
TEST(BatchFile, HoldsTheCommandWithItsPercentSignsDoubledThenExit) {
    TempFolder folder;
    const std::string batch = folder.File("Setup.bat");
    ASSERT_TRUE(WriteBatchFile(batch, "C:\\100%\\VMware14.exe /s"));
    EXPECT_EQ(ReadFileBytes(batch), "C:\\100%%\\VMware14.exe /s\r\nexit\r\n");
}

TEST(BatchFile, KeepsCodePage936BytesInItsNameAndText) {
    TempFolder folder;
    // Name and text are narrow strings compared byte for byte, so any change made while writing
    // shows as a mismatch.
    const std::string batch = folder.File("安装.bat");
    ASSERT_TRUE(WriteBatchFile(batch, "\"C:\\软件\\VMware14.exe\" /s"));
    EXPECT_EQ(ReadFileBytes(batch), "\"C:\\软件\\VMware14.exe\" /s\r\nexit\r\n");
}

// A folder name with cmd's operators and a percent sign still starts the
// program below it, with the folder intact.
TEST(BatchFile, StartsAProgramBelowAFolderThatCmdWouldOtherwiseSplit) {
    TempFolder root;
    const std::string folder = root.File("R&D 100%");
    // A caret is another character cmd treats specially, nested one level below the folder with &
    // and %.
    const std::string nested = folder + "\\x^y";
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA(nested.c_str(), nullptr));
    ASSERT_TRUE(CopyStandIn("syspin.exe", nested + "\\syspin.exe"));
    const std::string callLog = root.File("calls.log");
    ScopedEnvironmentVariable logVariable("QX_CALL_LOG", callLog);

    const std::string batch = root.File("Run.bat");
    ASSERT_TRUE(WriteBatchFile(batch, QuoteSpacedPathParts(nested) + "\\syspin.exe c:5386"));
    RunBatchFileAndWait(batch);

    const std::vector<StandInCall> calls = ReadCallLog(callLog);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].program, "syspin.exe");
    // Both the folder text and the argument must reach the started program, showing that cmd split
    // nothing at & and took no %.
    EXPECT_NE(calls[0].commandLine.find("R&D 100%"), std::string::npos) << calls[0].commandLine;
    EXPECT_NE(calls[0].commandLine.find("c:5386"), std::string::npos) << calls[0].commandLine;
}

}  // namespace
