/*
 * Test helpers that deal with real user paths and UTF-16 names. ScopedPathAside renames an
 * existing file or folder to "<path>.qxtest-<pid>" when it is built. When it is destroyed, it
 * deletes whatever is at the path and renames the saved copy back. Wide converts ANSI code page
 * text to UTF-16, and WideFileExists checks for a file, but not a folder, at such a path.
 */
#include "tests/actions/path_aside.h"

#include <windows.h>

#include <utility>

#include "platform/file_utils.h"
#include "platform/unique_handle.h"

namespace {

// Folders are deleted as a whole tree, anything else as a single file.
void RemovePath(const std::string& path) {
    if (DirectoryExists(path)) {
        DeleteDirectoryTree(path, true);
    } else {
        DeleteFileA(path.c_str());
    }
}

}  // namespace

ScopedPathAside::ScopedPathAside(std::string path) : path_(std::move(path)) {
    if (!PathExists(path_)) return;
    // The process id keeps two test processes running at once from using the same saved name.
    const std::string saved = path_ + ".qxtest-" + std::to_string(GetCurrentProcessId());
    // If the rename fails, savedPath_ stays empty and the destructor has nothing to move back.
    if (MoveFileA(path_.c_str(), saved.c_str())) savedPath_ = saved;
}

ScopedPathAside::~ScopedPathAside() {
    RemovePath(path_);
    // Runs after RemovePath, so the path is free again for the saved copy.
    if (!savedPath_.empty()) MoveFileA(savedPath_.c_str(), path_.c_str());
}

bool PathExists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::wstring Wide(const std::string& text) {
    // The first call, with no buffer, returns the number of UTF-16 units needed. The second call
    // fills a string of exactly that size.
    const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                           nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &wide[0], length);
    return wide;
}

bool WideFileExists(const std::wstring& path) {
    WIN32_FIND_DATAW entry;
    UniqueFindHandle search(FindFirstFileW(path.c_str(), &entry));
    // A failed search, or a match that is a folder, both count as no file.
    return search.Valid() && (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}
