/*
 * Walks the uninstaller's list of installed files and deletes only those that belong to the
 * install. It tallies each file as removed, kept or failed, with one progress callback per file.
 */
#include "actions/installed_files_removal.h"

#include <windows.h>

#include <algorithm>

#include "actions/removal_scope.h"
#include "platform/link_safe_removal.h"

namespace {

bool SamePath(const std::wstring& a, const std::wstring& b) {
    // The comparison is ordinal and case-insensitive; an empty path never matches, so an empty
    // entry is not treated as deferred.
    return !a.empty() && CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                              static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace

void RemoveInstalledFiles(const std::vector<std::wstring>& files, const std::wstring& installDir,
                          const std::vector<std::wstring>& deferred, RemovalTally& tally,
                          const ItemDone& done) {
    for (const std::wstring& file : files) {
        if (std::any_of(deferred.begin(), deferred.end(),
                        [&file](const std::wstring& later) { return SamePath(file, later); })) {
            // Deferred files still report progress, so the number of done calls equals the number
            // of files.
            if (done) done();
            continue;
        }
        // A killed run's set-aside link lies where links go, and is ours too.
        const bool ours = LiesInsideFolder(file, installDir) ||
                          (IsSetAside(file) && IsOurLinkPlace(file));
        if (!ours) {
            ++tally.kept;
        } else {
            switch (RemoveFileItself(file)) {
                case FileRemoval::Removed:
                case FileRemoval::Missing:
                    // A file already missing counts as removed, so a rerun after a partial
                    // uninstall does not report it as failed.
                    ++tally.removed;
                    break;
                case FileRemoval::NotAFile:
                    ++tally.kept;
                    break;
                case FileRemoval::Failed:
                    tally.failed.push_back(file);
                    break;
            }
        }
        if (done) done();
    }
}
