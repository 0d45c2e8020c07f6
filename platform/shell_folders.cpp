/*
 * Asks the shell for special folder paths and narrows them to ANSI; the Quick Launch path is built
 * on the application-data one.
 */
#include "platform/shell_folders.h"

#include <windows.h>
#include <shlobj.h>

#include "platform/ansi_text.h"

std::string SpecialFolderPath(int csidl) {
    wchar_t path[MAX_PATH] = {};
    // FALSE means a missing folder is not created.
    if (!SHGetSpecialFolderPathW(nullptr, path, csidl, FALSE)) return {};
    return NarrowToAnsi(path);
}

bool GetQuickLaunchFolder(std::string& folder) {
    const std::string appData = SpecialFolderPath(CSIDL_APPDATA);
    if (appData.empty()) return false;
    folder = appData + "\\Microsoft\\Internet Explorer\\Quick Launch";
    return true;
}
