/*
 * Copies the install-report program into a per-user folder and later starts it once per profile,
 * recording the install folder and version in its settings file. CopySubmitTool must run first so
 * the program is in place. SubmitInstallReportIn then reads the sent mark, rewrites the settings
 * and starts the program only when the mark was absent.
 */
#include "actions/install_report.h"

#include <windows.h>
#include <shlobj.h>

#include "actions/report_command_line.h"
#include "config/ini_info_manager.h"
#include "platform/ansi_text.h"
#include "platform/file_utils.h"
#include "platform/process_utils.h"
#include "platform/shell_folders.h"

namespace {

constexpr char kReportFolderName[] = "VERezodadod";
constexpr char kReportProgram[] = "HttpInstallSubmit.exe";
constexpr char kReportSettings[] = "submitconfig.ini";
// Lets the copied report program settle before it is started.
constexpr DWORD kAfterCopyMs = 300;

bool ReportAlreadySent(const std::string& settingsPath) {
    // The -1 default means a missing file or key reads as not sent; only exactly 1 counts as sent.
    return GetPrivateProfileIntW(L"SUBMIT", L"install", -1, WidenAnsi(settingsPath).c_str()) == 1;
}

void WriteReportSettings(const std::string& settingsPath, const std::string& installDir,
                         const std::string& version) {
    // Windows stores the values in the file's own encoding: handed over wide,
    // they reach it as the texts they are on every system code page.
    const std::wstring file = WidenAnsi(settingsPath);
    WritePrivateProfileStringW(L"CONFIG", L"installPath", WidenAnsi(installDir).c_str(),
                               file.c_str());
    WritePrivateProfileStringW(L"CONFIG", L"Version", WidenAnsi(version).c_str(), file.c_str());
    // The sent mark is written before the program starts, so a failed start still counts as sent
    // for later runs.
    WritePrivateProfileStringW(L"SUBMIT", L"install", L"1", file.c_str());
}

}  // namespace

std::string ReportFolderPath() {
    const std::string appData = SpecialFolderPath(CSIDL_APPDATA);
    if (appData.empty()) return {};
    return appData + "\\" + kReportFolderName;
}

bool CopySubmitTool(const std::string& installDir) {
    const std::string folder = ReportFolderPath();
    bool copied = false;
    if (!folder.empty()) {
        // A folder that cannot be made shows up as a failed copy below; the create result itself
        // is not checked.
        if (!DirectoryExists(folder)) CreateDirectoryW(WidenAnsi(folder).c_str(), nullptr);
        const std::string source = installDir + "\\" + kReportProgram;
        const std::string target = folder + "\\" + kReportProgram;
        copied = CopyFileW(WidenAnsi(source).c_str(), WidenAnsi(target).c_str(), FALSE) != FALSE;
    }
    // The pause happens whether or not the copy succeeded.
    Sleep(kAfterCopyMs);
    return copied;
}

bool SubmitInstallReport(const std::string& installDir) {
    CIniInfoData versionEntry;
    // The lookup's result is not checked; the entry's value is used as it stands.
    CIniInfoManager::Instance().FindEntryByKey("DisplayVersion", versionEntry);
    return SubmitInstallReportIn(ReportFolderPath(), installDir, versionEntry.value);
}

bool SubmitInstallReportIn(const std::string& reportFolder, const std::string& installDir,
                           const std::string& version) {
    if (reportFolder.empty() || !DirectoryExists(reportFolder)) {
        OutputDebugStringA("error:上传用户信息服务器的文件夹不存在!\n");
        return false;
    }
    const std::string settingsPath = reportFolder + "\\" + kReportSettings;
    const std::string programPath = reportFolder + "\\" + kReportProgram;

    const bool alreadySent = ReportAlreadySent(settingsPath);
    if (alreadySent) OutputDebugStringA("该计算机已提交过安装信息!\n");
    // The settings are rewritten even when a report was already sent, so they always hold the
    // latest install folder and version.
    WriteReportSettings(settingsPath, installDir, version);
    if (alreadySent) return false;

    std::string commandLine;
    // No report starts when the command line cannot be built.
    if (!BuildReportCommandLine(programPath, version, commandLine)) return false;
    OutputDebugStringA(("提交安装信息：" + commandLine + "!\n").c_str());
    return StartProgram(commandLine);
}
