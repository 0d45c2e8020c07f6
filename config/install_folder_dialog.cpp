/*
 * Shows the shell's folder picker and converts its answer to narrow text only when converting back
 * gives the same path. BrowseInstallFolder then appends the product folder name to the result.
 */
#include "config/install_folder_dialog.h"

#include <windows.h>
#include <shlobj.h>

#include "platform/ansi_text.h"

namespace {

constexpr char kDialogTitle[] = "请选择Quxlan苹果桌面版的安装文件夹:";
constexpr UINT kDialogFlags = BIF_RETURNONLYFSDIRS | BIF_DONTGOBELOWDOMAIN | BIF_NEWDIALOGSTYLE;
constexpr char kProductFolderName[] = "VERezodadod";

}  // namespace

std::string ShowInstallFolderDialog() {
    const std::wstring title = WidenAnsi(kDialogTitle);
    wchar_t displayName[MAX_PATH] = {};
    BROWSEINFOW browse = {};
    browse.pszDisplayName = displayName;
    browse.lpszTitle = title.c_str();
    browse.ulFlags = kDialogFlags;
    ITEMIDLIST* chosen = SHBrowseForFolderW(&browse);

    wchar_t path[MAX_PATH] = {};
    // A cancelled dialog returns null and leaves `path` empty, so the result is empty.
    if (chosen != nullptr) SHGetPathFromIDListW(chosen, path);
    IMalloc* shellAllocator = nullptr;
    // If the shell allocator cannot be obtained, the chosen path is dropped and an empty text
    // returned.
    if (FAILED(SHGetMalloc(&shellAllocator))) return std::string();
    shellAllocator->Free(chosen);
    shellAllocator->Release();
    // A folder that code page 936 cannot name would be installed into under
    // another name: it counts as no choice.
    const std::string folder = NarrowToAnsi(path);
    return WidenAnsi(folder) == path ? folder : std::string();
}

bool BrowseInstallFolder(std::string& installDir, FolderDialog dialog) {
    std::string folder = dialog();
    if (folder.empty()) return false;
    if (folder.back() == '\\') folder.pop_back();
    installDir = folder + "\\" + kProductFolderName;
    return true;
}
