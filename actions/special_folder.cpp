/*
 * Returns a shell folder's path as ANSI text, without creating the folder, or empty when the shell
 * cannot give it.
 */
#include "actions/special_folder.h"

#include <windows.h>
#include <shlobj.h>

std::string SpecialFolderPath(int csidl) {
    char path[MAX_PATH] = {};
    if (!SHGetSpecialFolderPathA(nullptr, path, csidl, FALSE)) return {};
    return path;
}
