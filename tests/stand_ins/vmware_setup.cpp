/*
 * Imitates a silent setup run. After logging its start, it treats the run as a success only when
 * QX_VMWARE_FAIL is not "1" and the command line carries /s, /v/qn, EULAS_AGREED=1 and a non-empty
 * INSTALLDIR. On success it creates the install folder and writes App Paths and product keys under
 * HKEY_LOCAL_MACHINE; any failed registry step turns the run into a failure. Either way it then
 * appends a timestamped log under the common application data folder and exits with 0 or 1603.
 */
#include <windows.h>
#include <shlobj.h>

#include <cstdio>
#include <string>

#include "platform/unique_reg_key.h"
#include "tests/stand_ins/call_log.h"

// Stands in for the VMware Workstation setup program: it takes the silent
// command line, writes its log where the real setup does (a name with
// "Failed" when the setup fails) and registers what the real setup would.
namespace {

constexpr int kExitSuccess = 0;
// Returned for every failure: a rejected command line, the failure forced by QX_VMWARE_FAIL, or a
// failed registry write.
constexpr int kExitInstallFailure = 1603;

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// INSTALLDIR="folder" or INSTALLDIR=folder; empty when absent.
std::string InstallFolderArgument(const std::string& commandLine) {
    const std::string name = "INSTALLDIR=";
    std::size_t start = commandLine.find(name);
    if (start == std::string::npos) return {};
    start += name.size();
    // A quoted value runs to the next quote, e.g. INSTALLDIR="C:\VM Ware" /x gives C:\VM Ware. An
    // unclosed quote yields empty, which IsSilentInstall treats as absent.
    if (start < commandLine.size() && commandLine[start] == '"') {
        std::size_t end = commandLine.find('"', start + 1);
        if (end == std::string::npos) return {};
        return commandLine.substr(start + 1, end - start - 1);
    }
    // Unquoted, the value ends at the next space, e.g. INSTALLDIR=C:\VM /x gives C:\VM. With no
    // space after it, find returns npos and substr takes the rest of the line.
    return commandLine.substr(start, commandLine.find(' ', start) - start);
}

bool IsSilentInstall(const std::string& commandLine) {
    // Each part is a plain substring test, so order and position on the line do not matter; " /s"
    // needs its leading space.
    return Contains(commandLine, " /s") && Contains(commandLine, "/v/qn") &&
           Contains(commandLine, "EULAS_AGREED=1") && !InstallFolderArgument(commandLine).empty();
}

REGSAM SixtyFourBitView() {
    BOOL wow64 = FALSE;
    // Only a 32-bit process running under WOW64 asks for the 64-bit registry view; otherwise no
    // view flag is added.
    return IsWow64Process(GetCurrentProcess(), &wow64) && wow64 ? KEY_WOW64_64KEY : 0;
}

bool SetText(HKEY key, const char* name, const std::string& text) {
    // The size counts the terminating null, as REG_SZ data includes it.
    return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>(text.size() + 1)) == ERROR_SUCCESS;
}

bool CreateKey(const char* path, UniqueRegKey& key) {
    return RegCreateKeyExA(HKEY_LOCAL_MACHINE, path, 0, nullptr, REG_OPTION_NON_VOLATILE,
                           KEY_WRITE | SixtyFourBitView(), nullptr, key.Receive(),
                           nullptr) == ERROR_SUCCESS;
}

bool RegisterWorkstation(const std::string& folder) {
    std::string withSlash = folder.back() == '\\' ? folder : folder + "\\";
    UniqueRegKey appPath;
    UniqueRegKey product;
    // The && chain stops at the first failing key or value, leaving earlier writes in place.
    return CreateKey("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\vmware.exe", appPath) &&
           SetText(appPath.Get(), nullptr, withSlash + "vmware.exe") &&
           SetText(appPath.Get(), "Path", withSlash) &&
           CreateKey("SOFTWARE\\Wow6432Node\\VMware, Inc.\\VMware Workstation", product) &&
           SetText(product.Get(), "ProductVersion", "14.1.2.7232") &&
           SetText(product.Get(), "ProductCode", "{8E1D2B7C-5F3A-4B9E-A1C6-3D7F0E2B9A14}") &&
           SetText(product.Get(), "InstallPath", withSlash);
}

void WriteSetupLog(bool succeeded, const std::string& commandLine) {
    std::string folder = CommonAppDataFolder();
    // Without a common application data folder, no log is written and the exit code is unchanged.
    if (folder.empty()) return;
    folder += "\\VMware";
    // CreateDirectoryA makes one level per call, so each level is created in turn. An existing
    // folder just fails the call, and that result is ignored.
    CreateDirectoryA(folder.c_str(), nullptr);
    folder += "\\logs";
    CreateDirectoryA(folder.c_str(), nullptr);
    SYSTEMTIME now;
    GetLocalTime(&now);
    char name[96];
    // The two names differ in the case of the first letter and in the Failed part. The fixed text
    // plus 14 digits stays well under the 96-character buffer.
    std::snprintf(name, sizeof name, succeeded ? "vmware-%04u%02u%02u%02u%02u%02u-Install.log"
                                               : "VMware-%04u%02u%02u%02u%02u%02u-Failed-Install.log",
                  now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond);
    std::string text = "Command line: " + commandLine + "\r\nResult: " +
                       (succeeded ? "installed" : "failed") + "\r\n";
    // Appends in binary, so the \r\n endings are written as given; two runs in the same second
    // share one file.
    std::FILE* log = std::fopen((folder + "\\" + name).c_str(), "ab");
    if (!log) return;
    std::fwrite(text.data(), 1, text.size(), log);
    std::fclose(log);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    AppendCallLog();
    std::string commandLine = GetCommandLineA();
    // QX_VMWARE_FAIL set to 1 forces failure before the command line is checked, so no folder or
    // key is created.
    bool succeeded = EnvironmentText("QX_VMWARE_FAIL") != "1" && IsSilentInstall(commandLine);
    if (succeeded) {
        std::string folder = InstallFolderArgument(commandLine);
        // Creates every missing level of the folder; the result is ignored, since an existing
        // folder is fine.
        SHCreateDirectoryExA(nullptr, folder.c_str(), nullptr);
        succeeded = RegisterWorkstation(folder);
    }
    // The log is written after registration, so a Failed name also covers a failed registry write.
    WriteSetupLog(succeeded, commandLine);
    return succeeded ? kExitSuccess : kExitInstallFailure;
}
