/*
 * Removes installed folders deepest first: set-aside copies go wholesale, while ordinary folders
 * go only when empty. Each folder is tallied and reports progress.
 */
#include "actions/installed_folders_removal.h"

#include <windows.h>

#include <algorithm>

#include "actions/removal_scope.h"
#include "platform/link_safe_removal.h"

namespace {

// Depth is the separator count: C:\App\a\b has 3 and C:\App has 1, so b sorts before a, and a
// before App.
std::size_t Depth(const std::wstring& path) {
    return static_cast<std::size_t>(std::count_if(
        path.begin(), path.end(), [](wchar_t c) { return c == L'\\' || c == L'/'; }));
}

}  // namespace

bool RemoveFolderIfEmpty(const std::wstring& folder) {
    if (RemoveDirectoryW(folder.c_str())) return true;
    // A folder that is already gone counts as removed; one that still holds entries makes
    // RemoveDirectoryW fail and is kept.
    return GetFileAttributesW(folder.c_str()) == INVALID_FILE_ATTRIBUTES;
}

void RemoveEmptyInstalledFolders(const std::vector<std::wstring>& folders,
                                 const std::wstring& installDir, RemovalTally& tally,
                                 const ItemDone& done) {
    std::vector<std::wstring> deepestFirst = folders;
    // stable_sort keeps the list order among folders of equal depth.
    std::stable_sort(deepestFirst.begin(), deepestFirst.end(),
                     [](const std::wstring& a, const std::wstring& b) {
                         return Depth(a) > Depth(b);
                     });
    for (const std::wstring& folder : deepestFirst) {
        const bool inside = LiesInsideFolder(folder, installDir, true);
        if (IsSetAside(folder) && (inside || IsOurStartMenuFolderSetAside(folder))) {
            // What an installer set aside is wholly ours, whatever it holds.
            if (RemoveWithoutFollowingLinks(folder)) {
                ++tally.removed;
            } else {
                tally.failed.push_back(folder);
            }
        } else if (inside && RemoveFolderIfEmpty(folder)) {
            ++tally.removed;
        } else {
            ++tally.kept;
        }
        if (done) done();
    }
}
