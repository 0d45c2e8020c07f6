#include "platform/shell_folders.h"

#include <windows.h>
#include <shlobj.h>

std::string SpecialFolderPath(int csidl) {
    char path[MAX_PATH] = {};
    if (!SHGetSpecialFolderPathA(nullptr, path, csidl, FALSE)) return {};
    return path;
}

bool GetQuickLaunchFolder(std::string& folder) {
    const std::string appData = SpecialFolderPath(CSIDL_APPDATA);
    if (appData.empty()) return false;
    folder = appData + "\\Microsoft\\Internet Explorer\\Quick Launch";
    return true;
}
