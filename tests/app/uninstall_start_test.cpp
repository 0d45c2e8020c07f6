/*
 * Tests the uninstaller's start path: ParseUninstallCommandLine against a table of command lines,
 * and StartUninstallerCopy with probes whose lambdas read and write one shared static StartRecord.
 * Each StartCase sets the four probe answers and runs twice, once with windows and once silent,
 * checking the returned code, the message boxes shown, and whether and how the copy was run.
 * Record() is reset before each run because every probe, and every test, shares it.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "app/uninstall_command_line.h"
#include "app/uninstall_start.h"
#include "pages/uninstall_exit_codes.h"

namespace {

// ---------------------------------------------------------------- command line

struct CommandLineCase {
    // Each field after line is the expected result for that command line; installDir is compared
    // with the parsed text.
    const wchar_t* line;
    bool valid;
    bool silent;
    bool handedOver;
    const wchar_t* installDir;
};

class UninstallCommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(UninstallCommandLineTest, ReadsWhatPeopleAndTheStarterGive) {
    const CommandLineCase& item = GetParam();
    const UninstallCommandLine parsed = ParseUninstallCommandLine(item.line);
    EXPECT_EQ(parsed.Valid(), item.valid);
    EXPECT_EQ(parsed.silent, item.silent);
    EXPECT_EQ(parsed.HandedOver(), item.handedOver);
    EXPECT_EQ(parsed.installDir, item.installDir);
}

// Both /S and /s set silent; /SILENT and an unknown /X make the line invalid, though /X /S still
// records silent; a hand-over needs numeric /RESULT and /PARENT and a quoted _?= folder together,
// and /RESULT=0 is refused.
INSTANTIATE_TEST_SUITE_P(
    Lines, UninstallCommandLineTest,
    ::testing::Values(
        CommandLineCase{L"uninstall.exe", true, false, false, L""},
        CommandLineCase{L"\"C:\\Q Desk\\uninstall.exe\" /S", true, true, false, L""},
        CommandLineCase{L"uninstall.exe /s", true, true, false, L""},
        CommandLineCase{L"uninstall.exe /SILENT", false, false, false, L""},
        CommandLineCase{L"uninstall.exe /X /S", false, true, false, L""},
        CommandLineCase{L"copy.exe /S /RESULT=12 /PARENT=34 \"_?=C:\\Q Desk\"", true, true, true,
                        L"C:\\Q Desk"},
        CommandLineCase{L"copy.exe /RESULT=12 /PARENT=34 \"_?=C:\\Q Desk\"", true, false, true,
                        L"C:\\Q Desk"},
        // The hand-over comes whole or not at all.
        CommandLineCase{L"copy.exe \"_?=C:\\Q Desk\"", false, false, false, L""},
        CommandLineCase{L"copy.exe /RESULT=12 \"_?=C:\\Q Desk\"", false, false, false, L""},
        CommandLineCase{L"copy.exe /RESULT=x /PARENT=34 \"_?=C:\\Q Desk\"", false, false, false,
                        L""},
        CommandLineCase{L"copy.exe /RESULT=0 /PARENT=34 \"_?=C:\\Q Desk\"", false, false, false,
                        L""}));

// ---------------------------------------------------------------- the start

struct StartRecord {
    bool administrator = true;
    bool first = true;
    bool copied = true;
    bool started = true;
    int passedBack = 0;
    std::vector<std::string> boxes;
    std::wstring runInstallDir;
    bool runSilent = false;
    int runs = 0;
};

// A function-local static, so the capture-less lambdas in FakeProbes can reach it; its state
// outlives each test unless reset.
StartRecord& Record() {
    static StartRecord record;
    return record;
}

// The lambdas are given in the order of UninstallStartProbes' members; each answers from Record(),
// and the run lambda also records what it was asked for.
UninstallStartProbes FakeProbes() {
    return UninstallStartProbes{
        [] { return Record().administrator; },
        [] { return Record().first; },
        [](const std::wstring&, std::wstring& copy) {
            // Every copy reports the same fixed path, whatever the source.
            copy = L"C:\\qxuninstall\\uninstall.exe";
            return Record().copied;
        },
        [](const std::wstring&, const std::wstring& installDir, bool silent, int& exitCode) {
            ++Record().runs;
            Record().runInstallDir = installDir;
            Record().runSilent = silent;
            // The code the copy "returns" is passedBack, which StartUninstallerCopy should pass on
            // unchanged.
            exitCode = Record().passedBack;
            return Record().started;
        },
        [](const char* text, unsigned) { Record().boxes.push_back(text); }};
}

struct StartCase {
    const char* name;
    bool administrator, first, copied, started;
    int exitCode;
    const char* box;  // with windows; none when silent
};

class UninstallStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(UninstallStart, RefusesBeforeTheCopyOrPassesItsCodeOn) {
    const StartCase& item = GetParam();
    for (const bool silent : {false, true}) {
        SCOPED_TRACE(silent ? "silent" : "with windows");
        // Reset before each run so a previous run's boxes and counts cannot leak in.
        Record() = StartRecord();
        Record().administrator = item.administrator;
        Record().first = item.first;
        Record().copied = item.copied;
        Record().started = item.started;
        // 30 differs from every refusal code, so a result of 30 can only come from the run lambda.
        Record().passedBack = 30;
        UninstallCommandLine commandLine;
        commandLine.silent = silent;
        EXPECT_EQ(StartUninstallerCopy(commandLine, L"C:\\Q Desk\\uninstall.exe", FakeProbes()),
                  item.exitCode);
        // A refusal shows its one box only with windows; silent runs and successful runs show
        // none.
        const std::vector<std::string> boxes =
            item.box == nullptr || silent ? std::vector<std::string>{}
                                          : std::vector<std::string>{item.box};
        EXPECT_EQ(Record().boxes, boxes);
        if (item.exitCode == 30) {
            EXPECT_EQ(Record().runInstallDir, L"C:\\Q Desk");
            EXPECT_EQ(Record().runSilent, silent);
        }
        // A run is attempted once the administrator, first-instance and copy probes all pass, even
        // when the copy then fails to start, as in CopyDoesNotStart.
        EXPECT_EQ(Record().runs, item.administrator && item.first && item.copied ? 1 : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UninstallStart,
    ::testing::Values(
        StartCase{"Runs", true, true, true, true, 30, nullptr},
        StartCase{"NotAdministrator", false, true, true, true, kUninstallNotAdministrator,
                  "检测到系统用户不具有管理员权限，请切换管理员账户后再进行卸载!"},
        StartCase{"AlreadyRunning", true, false, true, true, kUninstallAlreadyRunning,
                  "Quxlan苹果桌面版卸载程序已经运行!"},
        StartCase{"NoCopy", true, true, false, true, kUninstallCopyFailed,
                  "卸载程序准备失败，请重启电脑后再进行卸载!"},
        StartCase{"CopyDoesNotStart", true, true, true, false, kUninstallCopyFailed,
                  "卸载程序准备失败，请重启电脑后再进行卸载!"}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

}  // namespace
