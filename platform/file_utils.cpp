/*
 * Folder and file helpers that take code page 936 paths, widen them for the wide Win32 calls, and
 * walk folders with FindFirstFileW and FindNextFileW. DeleteDirectoryTree hands a widened path to
 * DeleteTree, which stays in UTF-16 for every name it finds. ListFilesRecursive narrows each found
 * name back to code page 936 to build the paths it returns.
 */
#include "platform/file_utils.h"

#include <windows.h>

#include <cstdio>
#include <memory>

#include "platform/ansi_text.h"
#include "platform/unique_handle.h"

namespace {

// Matches the two entries every folder search returns for the folder itself and its parent.
bool IsDotEntry(const wchar_t* name) {
    return lstrcmpW(name, L".") == 0 || lstrcmpW(name, L"..") == 0;
}

}  // namespace

bool DirectoryExists(const std::string& path) {
    WIN32_FIND_DATAW entry;
    // The search matches the path itself rather than its contents, so for C:\a\b the attributes
    // are those of b.
    UniqueFindHandle search(FindFirstFileW(WidenAnsi(path).c_str(), &entry));
    return search.Valid() && (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

void DeleteFileInFolder(const std::string& folder, const std::string& name) {
    DeleteFileW(WidenAnsi(folder + "\\" + name).c_str());
}

namespace {

// Wide all the way down: names found below the folder need not fit code
// page 936.
bool DeleteTree(const std::wstring& folder, bool removeRoot) {
    if (folder.empty()) return false;
    std::wstring prefix = folder;
    if (prefix.back() != L'\\') prefix += L'\\';

    WIN32_FIND_DATAW entry;
    {
        // The enclosing block closes the search handle before the root is removed, so no handle of
        // ours stays open on the folder.
        UniqueFindHandle search(FindFirstFileW((prefix + L"*.*").c_str(), &entry));
        if (!search.Valid()) return false;
        do {
            if (IsDotEntry(entry.cFileName)) continue;
            const std::wstring path = prefix + entry.cFileName;
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                // A link to another place is removed itself, never followed.
                if (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
                    RemoveDirectoryW(path.c_str());
                } else {
                    // Failures below are not passed up; the result only tells whether this folder
                    // could be searched.
                    DeleteTree(path, true);
                }
            } else {
                // Read-only is cleared first because DeleteFileW refuses a read-only file.
                SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(path.c_str());
            }
        } while (FindNextFileW(search.Get(), &entry));
    }

    if (removeRoot) {
        SetFileAttributesW(folder.c_str(), FILE_ATTRIBUTE_NORMAL);
        RemoveDirectoryW(folder.c_str());
    }
    return true;
}


}  // namespace

bool DeleteDirectoryTree(const std::string& folder, bool removeRoot) {
    if (folder.empty()) return false;
    // A failed widening gives an empty path, which DeleteTree also rejects.
    return DeleteTree(WidenAnsi(folder), removeRoot);
}

bool IsFileReadable(const std::string& path) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(_wfopen(WidenAnsi(path).c_str(), L"rb"),
                                                         &std::fclose);
    // Only whether the file opens is tested, and it is closed again at once.
    return file != nullptr;
}

void ListFilesRecursive(const std::string& folder, std::vector<std::string>& files) {
    WIN32_FIND_DATAW entry;
    // Searching folder\* lists the folder's entries; a trailing separator in `folder` would be
    // doubled.
    UniqueFindHandle search(FindFirstFileW(WidenAnsi(folder + "\\*").c_str(), &entry));
    if (!search.Valid()) return;
    do {
        if (IsDotEntry(entry.cFileName)) continue;
        // Names go through NarrowToAnsi, so characters code page 936 cannot hold appear as "_" in
        // the listed path.
        const std::string path = folder + "\\" + NarrowToAnsi(entry.cFileName);
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            // Links to other places are not followed: one could lead back up.
            if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
                ListFilesRecursive(path, files);
            }
        } else {
            files.push_back(path);
        }
    } while (FindNextFileW(search.Get(), &entry));
}
