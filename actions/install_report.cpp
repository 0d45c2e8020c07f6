#include "actions/install_report.h"

#include <windows.h>
#include <shlobj.h>

#include "actions/report_command_line.h"
#include "config/ini_info_manager.h"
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
    return GetPrivateProfileIntA("SUBMIT", "install", -1, settingsPath.c_str()) == 1;
}

void WriteReportSettings(const std::string& settingsPath, const std::string& installDir,
                         const std::string& version) {
    WritePrivateProfileStringA("CONFIG", "installPath", installDir.c_str(), settingsPath.c_str());
    WritePrivateProfileStringA("CONFIG", "Version", version.c_str(), settingsPath.c_str());
    WritePrivateProfileStringA("SUBMIT", "install", "1", settingsPath.c_str());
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
        if (!DirectoryExists(folder)) CreateDirectoryA(folder.c_str(), nullptr);
        const std::string source = installDir + "\\" + kReportProgram;
        const std::string target = folder + "\\" + kReportProgram;
        copied = CopyFileA(source.c_str(), target.c_str(), FALSE) != FALSE;
    }
    Sleep(kAfterCopyMs);
    return copied;
}

bool SubmitInstallReport(const std::string& installDir) {
    CIniInfoData versionEntry;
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
    WriteReportSettings(settingsPath, installDir, version);
    if (alreadySent) return false;

    std::string commandLine;
    if (!BuildReportCommandLine(programPath, version, commandLine)) return false;
    OutputDebugStringA(("提交安装信息：" + commandLine + "!\n").c_str());
    return StartProgram(commandLine);
}
