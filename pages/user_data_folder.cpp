/*
 * Creates the product's per-user folder under the roaming application-data folder, one level deep,
 * when nothing of that name exists there yet.
 */
#include "pages/user_data_folder.h"

#include <windows.h>
#include <shlobj.h>

#include <string>

#include "platform/ansi_text.h"
#include "platform/shell_folders.h"

void EnsureUserDataFolder() {
    const std::string appData = SpecialFolderPath(CSIDL_APPDATA);
    // Without an application-data path there is nowhere to create the folder.
    if (appData.empty()) return;
    const std::string folder = appData + "\\VERezodadod";
    const std::wstring wideFolder = WidenAnsi(folder);
    // Any object of that name counts as present, even a file, and is left as it is.
    if (GetFileAttributesW(wideFolder.c_str()) == INVALID_FILE_ATTRIBUTES) {
        CreateDirectoryW(wideFolder.c_str(), nullptr);
    }
}
