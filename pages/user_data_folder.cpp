#include "pages/user_data_folder.h"

#include <windows.h>
#include <shlobj.h>

#include <string>

#include "platform/shell_folders.h"

void EnsureUserDataFolder() {
    const std::string appData = SpecialFolderPath(CSIDL_APPDATA);
    if (appData.empty()) return;
    const std::string folder = appData + "\\VERezodadod";
    if (GetFileAttributesA(folder.c_str()) == INVALID_FILE_ATTRIBUTES) {
        CreateDirectoryA(folder.c_str(), nullptr);
    }
}
