/*
 * Counts the files under a folder and adds up their sizes, walking subfolders with an explicit
 * list of pending paths.
 */
#include "platform/folder_totals.h"

#include <windows.h>

#include <vector>

#include "platform/unique_handle.h"

namespace {

bool IsDotEntry(const wchar_t* name) {
    // Compares characters directly: "." and ".." match, while "..a" does not.
    return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

}  // namespace

FolderTotals CountFolder(const std::wstring& folder) {
    FolderTotals totals;
    // A list instead of recursion: deep trees cannot exhaust the stack.
    std::vector<std::wstring> pending{folder};
    while (!pending.empty()) {
        // Paths are taken from the back, so the most recently found subfolder is searched next.
        const std::wstring current = pending.back();
        pending.pop_back();
        WIN32_FIND_DATAW entry = {};
        UniqueFindHandle find(FindFirstFileW((current + L"\\*").c_str(), &entry));
        // A folder that cannot be searched is skipped without being reported.
        if (!find.Valid()) continue;
        do {
            if (IsDotEntry(entry.cFileName)) continue;
            const bool folderEntry = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
            const bool link = (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
            // A folder that is a link matches neither branch, so it is neither entered nor
            // counted.
            if (folderEntry && !link) {
                pending.push_back(current + L"\\" + entry.cFileName);
            } else if (!folderEntry) {
                ++totals.files;
                // The two halves make one 64-bit size: high 1 and low 5 give 4294967301 bytes.
                totals.bytes += (static_cast<std::uint64_t>(entry.nFileSizeHigh) << 32) |
                                entry.nFileSizeLow;
            }
        } while (FindNextFileW(find.Get(), &entry));
    }
    return totals;
}
