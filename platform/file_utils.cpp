#include "platform/file_utils.h"

#include <windows.h>

#include <cstdio>
#include <memory>

#include "platform/unique_handle.h"

namespace {

bool IsDotEntry(const char* name) {
    return lstrcmpA(name, ".") == 0 || lstrcmpA(name, "..") == 0;
}

}  // namespace

bool DirectoryExists(const std::string& path) {
    WIN32_FIND_DATAA entry;
    UniqueFindHandle search(FindFirstFileA(path.c_str(), &entry));
    return search.Valid() && (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

void DeleteFileInFolder(const std::string& folder, const std::string& name) {
    DeleteFileA((folder + "\\" + name).c_str());
}

bool DeleteDirectoryTree(const std::string& folder, bool removeRoot) {
    if (folder.empty()) return false;
    std::string prefix = folder;
    if (prefix.back() != '\\') prefix += '\\';

    WIN32_FIND_DATAA entry;
    {
        UniqueFindHandle search(FindFirstFileA((prefix + "*.*").c_str(), &entry));
        if (!search.Valid()) return false;
        do {
            if (IsDotEntry(entry.cFileName)) continue;
            const std::string path = prefix + entry.cFileName;
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                // A link to another place is removed itself, never followed.
                if (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
                    RemoveDirectoryA(path.c_str());
                } else {
                    DeleteDirectoryTree(path, true);
                }
            } else {
                SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(path.c_str());
            }
        } while (FindNextFileA(search.Get(), &entry));
    }

    if (removeRoot) {
        SetFileAttributesA(folder.c_str(), FILE_ATTRIBUTE_NORMAL);
        RemoveDirectoryA(folder.c_str());
    }
    return true;
}

bool IsFileReadable(const std::string& path) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                         &std::fclose);
    return file != nullptr;
}

void ListFilesRecursive(const std::string& folder, std::vector<std::string>& files) {
    WIN32_FIND_DATAA entry;
    UniqueFindHandle search(FindFirstFileA((folder + "\\*").c_str(), &entry));
    if (!search.Valid()) return;
    do {
        if (IsDotEntry(entry.cFileName)) continue;
        const std::string path = folder + "\\" + entry.cFileName;
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            // Links to other places are not followed: one could lead back up.
            if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
                ListFilesRecursive(path, files);
            }
        } else {
            files.push_back(path);
        }
    } while (FindNextFileA(search.Get(), &entry));
}
