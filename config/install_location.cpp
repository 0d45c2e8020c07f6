/*
 * Derives the proposed install folder: the previous install's folder, taken from its registered
 * icon path, or else a Program Files folder on the temporary folder's drive.
 */
#include "config/install_location.h"

#include <windows.h>

#include "config/uninstall_key.h"
#include "platform/wow64.h"

std::string FindPreviousInstall(const std::string& uninstallKeyName) {
    const std::string icon = ReadUninstallDisplayIcon(uninstallKeyName);
    // "C:\App\app.exe" gives "C:\App"; an empty icon gives an empty folder.
    const auto lastBackslash = icon.rfind('\\');
    const std::string folder =
        lastBackslash == std::string::npos ? icon : icon.substr(0, lastBackslash);
    if (!folder.empty()) {
        OutputDebugStringA("原安装程序路径为：。。。。\n");
        OutputDebugStringA(folder.c_str());
    }
    return folder;
}

std::string ChooseDefaultInstallFolder(const std::string& previousInstallDir) {
    if (!previousInstallDir.empty()) return previousInstallDir;
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    return DefaultInstallFolder(temp, RunsUnderWow64());
}

std::string DefaultInstallFolder(const std::string& tempPath, bool wow64) {
    // A temp path "D:\Temp\" gives "D:\", and so "D:\Program Files\VERezodadod".
    return tempPath.substr(0, 3) +
           (wow64 ? "Program Files (x86)\\VERezodadod" : "Program Files\\VERezodadod");
}
