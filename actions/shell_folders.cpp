/*
 * Finds the per-user Quick Launch folder below the roaming application-data folder.
 */
#include "actions/shell_folders.h"

#include <windows.h>
#include <shlobj.h>

#include <memory>

namespace {

struct ItemListFree {
    void operator()(ITEMIDLIST* items) const { CoTaskMemFree(items); }
};

}  // namespace

bool GetQuickLaunchFolder(std::string& folder) {
    ITEMIDLIST* items = nullptr;
    if (FAILED(SHGetSpecialFolderLocation(nullptr, CSIDL_APPDATA, &items))) return false;
    // The item list passes to owned, so it is freed with CoTaskMemFree on every return after this
    // line.
    std::unique_ptr<ITEMIDLIST, ItemListFree> owned(items);
    char path[MAX_PATH] = {};
    // The path buffer holds MAX_PATH characters; if the item list cannot be turned into a path,
    // the result is false.
    if (!SHGetPathFromIDListA(owned.get(), path)) return false;
    folder = std::string(path) + "\\Microsoft\\Internet Explorer\\Quick Launch";
    return true;
}
