/*
 * Checks ParseInstallerCommandLine against whole command lines in one table. Each row gives the
 * line, the four switches, the install folder, the log file, and the argument that was refused.
 * Valid() must hold exactly when no argument was refused.
 */
#include <gtest/gtest.h>

#include <string>

#include "config/installer_command_line.h"

namespace {

struct CommandLineCase {
    const wchar_t* line;
    bool silent;
    bool noDesktop;
    bool noQuickLaunch;
    bool noAutoRun;
    const wchar_t* installDir;
    const wchar_t* logFile;
    const wchar_t* badArgument;
};

TEST(InstallerCommandLine, ParsesTheNsisConventions) {
    // The program path, quoted or not, is skipped, and switch names match in any case, but /SILENT
    // is refused. /D= takes the rest of the line, so in "/D=C:\Apps /S" silent stays off. The
    // folder must be a nonempty absolute drive or share path, or else the whole argument is
    // reported. Quoting the whole /D argument works only when nothing follows it.
    const CommandLineCase cases[] = {
        {L"Setup.exe", false, false, false, false, L"", L"", L""},
        {L"\"C:\\a b\\Setup.exe\"", false, false, false, false, L"", L"", L""},
        {L"\"C:\\a b\\Setup.exe\"   ", false, false, false, false, L"", L"", L""},
        {L"Setup.exe /S", true, false, false, false, L"", L"", L""},
        {L"Setup.exe /s /nodesktop /NoQuickLaunch /NOAUTORUN", true, true, true, true, L"", L"",
         L""},
        // The folder is the rest of the line, blanks included, unquoted.
        {L"Setup.exe /S /D=C:\\Apps\\Q Desk", true, false, false, false, L"C:\\Apps\\Q Desk", L"",
         L""},
        {L"Setup.exe /D=C:\\Apps\\Q Desk  ", false, false, false, false, L"C:\\Apps\\Q Desk", L"",
         L""},
        {L"Setup.exe /D=C:\\Apps /S", false, false, false, false, L"C:\\Apps /S", L"", L""},
        {L"Setup.exe /d=\\\\server\\share\\Q", false, false, false, false, L"\\\\server\\share\\Q",
         L"", L""},
        {L"Setup.exe /D=D:\\中文\\目录", false, false, false, false, L"D:\\中文\\目录", L"", L""},
        {L"Setup.exe /LOG=C:\\log.txt /S", true, false, false, false, L"", L"C:\\log.txt", L""},
        {L"Setup.exe \"/LOG=C:\\a b\\log.txt\"", false, false, false, false, L"",
         L"C:\\a b\\log.txt", L""},
        {L"Setup.exe /LOG=\"C:\\a b\\log.txt\" /S", true, false, false, false, L"",
         L"C:\\a b\\log.txt", L""},
        // Unknown and malformed arguments name themselves.
        {L"Setup.exe /S /X", true, false, false, false, L"", L"", L"/X"},
        {L"Setup.exe /SILENT", false, false, false, false, L"", L"", L"/SILENT"},
        {L"Setup.exe /LOG=", false, false, false, false, L"", L"", L"/LOG="},
        {L"Setup.exe /D=", false, false, false, false, L"", L"", L"/D="},
        {L"Setup.exe /D=Apps\\Q", false, false, false, false, L"", L"", L"/D=Apps\\Q"},
        // Quoted the way PowerShell and Wine pass an argument with blanks.
        {L"Setup.exe /S \"/D=C:\\Apps\\Q Desk\"", true, false, false, false, L"C:\\Apps\\Q Desk", L"",
         L""},
        {L"Setup.exe /D=\"C:\\Q R\" ", false, false, false, false, L"C:\\Q R", L"", L""},
        {L"Setup.exe \"/D=C:\\Q\" /S", false, false, false, false, L"", L"", L"\"/D=C:\\Q\""},
        {L"Setup.exe \"/D=Q\"", false, false, false, false, L"", L"", L"\"/D=Q\""},
        {L"Setup.exe \"\"", false, false, false, false, L"", L"", L"\"\""},
        {L"Setup.exe extra /S", false, false, false, false, L"", L"", L"extra"},
    };
    for (const CommandLineCase& c : cases) {
        // The trace gives the row's index in the table, so a failure points at one case.
        SCOPED_TRACE(testing::Message() << std::wstring(c.line).size() << " chars, case "
                                        << (&c - cases));
        const InstallerCommandLine parsed = ParseInstallerCommandLine(c.line);
        EXPECT_EQ(parsed.silent, c.silent);
        EXPECT_EQ(parsed.noDesktop, c.noDesktop);
        EXPECT_EQ(parsed.noQuickLaunch, c.noQuickLaunch);
        EXPECT_EQ(parsed.noAutoRun, c.noAutoRun);
        EXPECT_EQ(parsed.installDir, c.installDir);
        EXPECT_EQ(parsed.logFile, c.logFile);
        EXPECT_EQ(parsed.badArgument, c.badArgument);
        // A line counts as valid exactly when badArgument is empty.
        EXPECT_EQ(parsed.Valid(), std::wstring(c.badArgument).empty());
    }
}

}  // namespace
