/*
 * Tests the log file writer, the ANSI and UTF-8 text conversions, and the folder totals, each
 * against files in a temporary folder.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <regex>
#include <string>

#include "platform/ansi_text.h"
#include "platform/folder_totals.h"
#include "platform/log_file.h"
#include "tests/support/test_support.h"

namespace {

// UTF-8 with a byte-order mark, whatever the texts were in; each line
// stamped and ended with CR LF; an existing file is emptied first.
TEST(LogFile, WritesStampedUtf8LinesAfterAByteOrderMark) {
    TempFolder folder;
    const std::string path = folder.File("安装日志.log");
    WriteFileBytes(path, "old contents");
    {
        CLogFile log;
        ASSERT_TRUE(log.Open(WidenAnsi(path)));
        log.Write(WidenAnsi("解压: code 0"));
        log.Write(L"end: exit code 0");
    }
    const std::string bytes = ReadFileBytes(path);
    // The first three bytes must be the byte-order mark; the regex covers the rest.
    ASSERT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    // Each line is a date, a time to milliseconds, a space, the text and CR LF. regex_match must
    // cover every byte, so the old contents have to be gone.
    const std::regex lines(
        "\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} "
        "\xE8\xA7\xA3\xE5\x8E\x8B: code 0\r\n"  // 解压 in UTF-8
        "\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} end: exit code 0\r\n");
    EXPECT_TRUE(std::regex_match(bytes.substr(3), lines)) << bytes;
}

TEST(LogFile, RefusesAFileItCannotWrite) {
    TempFolder folder;
    CLogFile log;
    // The missing parent folder makes Open fail, and the log stays closed.
    EXPECT_FALSE(log.Open(WidenAnsi(folder.File("missing\\log.txt"))));
    EXPECT_FALSE(log.IsOpen());
    log.Write(L"nowhere");  // does nothing
}

TEST(AnsiText, ConvertsExplicitlyAndTellsLoss) {
    EXPECT_EQ(WidenAnsi("\xB0\xB2\xD7\xB0"), L"\x5B89\x88C5");  // 安装
    bool lossless = false;
    // The flag reports whether every character fit the code page.
    EXPECT_EQ(NarrowToAnsi(L"C:\\\x5B89\x88C5", &lossless), "C:\\\xB0\xB2\xD7\xB0");
    EXPECT_TRUE(lossless);
    NarrowToAnsi(L"C:\\\x0E01", &lossless);  // Thai: not in code page 936
    EXPECT_FALSE(lossless);
    EXPECT_EQ(Utf8FromWide(L"\x5B89"), "\xE5\xAE\x89");
}

TEST(FolderTotals, CountsFilesAtAnyDepth) {
    TempFolder folder;
    ASSERT_TRUE(CreateDirectoryA(folder.File("子目录").c_str(), nullptr));
    WriteFileBytes(folder.File("a.bin"), std::string(10, 'a'));
    WriteFileBytes(folder.File("子目录\\b.bin"), std::string(2000, 'b'));
    WriteFileBytes(folder.File("子目录\\empty"), "");
    // Three files at two depths, including the empty one, hold 10 + 2000 + 0 = 2010 bytes; a
    // missing folder counts zero files.
    const FolderTotals totals = CountFolder(WidenAnsi(folder.Path()));
    EXPECT_EQ(totals.files, 3u);
    EXPECT_EQ(totals.bytes, 2010u);
    EXPECT_EQ(CountFolder(WidenAnsi(folder.File("none"))).files, 0u);
}

}  // namespace
