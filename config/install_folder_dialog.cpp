#include "config/install_folder_dialog.h"

#include <windows.h>
#include <shlobj.h>

namespace {

constexpr char kDialogTitle[] = "请选择Quxlan苹果桌面版的安装文件夹:";
constexpr UINT kDialogFlags = BIF_RETURNONLYFSDIRS | BIF_DONTGOBELOWDOMAIN | BIF_NEWDIALOGSTYLE;
constexpr char kProductFolderName[] = "VERezodadod";

}  // namespace

std::string ShowInstallFolderDialog() {
    char displayName[MAX_PATH] = {};
    BROWSEINFOA browse = {};
    browse.pszDisplayName = displayName;
    browse.lpszTitle = kDialogTitle;
    browse.ulFlags = kDialogFlags;
    ITEMIDLIST* chosen = SHBrowseForFolderA(&browse);

    char path[MAX_PATH] = {};
    if (chosen != nullptr) SHGetPathFromIDListA(chosen, path);
    IMalloc* shellAllocator = nullptr;
    if (FAILED(SHGetMalloc(&shellAllocator))) return std::string();
    shellAllocator->Free(chosen);
    shellAllocator->Release();
    return path;
}

bool BrowseInstallFolder(std::string& installDir, FolderDialog dialog) {
    std::string folder = dialog();
    if (folder.empty()) return false;
    if (folder.back() == '\\') folder.pop_back();
    installDir = folder + "\\" + kProductFolderName;
    return true;
}
