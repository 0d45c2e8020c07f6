/*
 * Locates VMware's log folder, empties it before a setup run, and afterwards scans it for a
 * recently created log whose path holds "Failed".
 */
#include "actions/vmware_logs.h"

#include <windows.h>
#include <shlobj.h>

#include <vector>

#include "platform/file_times.h"
#include "platform/file_utils.h"
#include "platform/shell_folders.h"

namespace {

constexpr int kFreshLogSeconds = 120;

bool IsFreshFailedLog(const std::string& path, const SYSTEMTIME& now) {
    SYSTEMTIME creation;
    SYSTEMTIME lastAccess;
    SYSTEMTIME lastWrite;
    if (!GetFileTimesLocal(path, creation, lastAccess, lastWrite)) return false;
    // Both conditions must hold. The match on "Failed" is case-sensitive and also counts folder
    // names on the path. A file whose times cannot be read never counts.
    return SecondsBetween(creation, now) < kFreshLogSeconds &&
           path.find("Failed") != std::string::npos;
}

}  // namespace

bool GetVMwareLogFolder(std::string& folder) {
    const std::string commonAppData = SpecialFolderPath(CSIDL_COMMON_APPDATA);
    if (commonAppData.empty()) return false;
    folder = commonAppData + "\\VMware\\logs";
    return true;
}

void ClearVMwareLogs() {
    std::string folder;
    if (GetVMwareLogFolder(folder)) DeleteDirectoryTree(folder, false);
}

bool CheckVMwareInstallLog() {
    std::string folder;
    // Without the folder nothing can be checked, so the setup counts as succeeded.
    if (!GetVMwareLogFolder(folder)) return true;
    std::vector<std::string> logs;
    ListFilesRecursive(folder, logs);
    SYSTEMTIME now;
    GetLocalTime(&now);
    for (const std::string& log : logs) {
        if (IsFreshFailedLog(log, now)) return false;
    }
    return true;
}
