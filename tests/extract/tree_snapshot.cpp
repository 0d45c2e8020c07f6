/*
 * Records a folder tree recursively into a map keyed by backslash path relative to the root. Each
 * entry holds its kind, attributes, last-write time and, for files, the whole content, so tests
 * can compare a tree before and after an extraction. Snapshot starts the walk with an empty
 * prefix, and FilesBelow keeps only the file contents. Two helpers give a fixed past time and
 * stamp it onto an existing file.
 */
#include "tests/extract/tree_snapshot.h"

#include <stdexcept>

#include "platform/unique_handle.h"
#include "tests/support/test_support.h"

namespace {

void AddEntries(const std::string& root, const std::string& prefix,
                std::map<std::string, TreeEntry>& entries) {
    WIN32_FIND_DATAA found;
    UniqueFindHandle search(FindFirstFileA((root + "\\*").c_str(), &found));
    // A missing or unreadable root adds nothing rather than failing, so Snapshot of an absent
    // folder is an empty map.
    if (!search.Valid()) return;
    do {
        const std::string name = found.cFileName;
        if (name == "." || name == "..") continue;
        TreeEntry entry;
        entry.folder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        entry.time = found.ftLastWriteTime;
        entry.attributes = found.dwFileAttributes;
        if (!entry.folder) entry.bytes = ReadFileBytes(root + "\\" + name);
        entries[prefix + name] = entry;
        // Recurse with the prefix extended by the folder name and a backslash, giving keys such as
        // "folder\\file.txt"; the folder's own entry is stored before its contents.
        if (entry.folder) AddEntries(root + "\\" + name, prefix + name + "\\", entries);
    } while (FindNextFileA(search.Get(), &found));
}

}  // namespace

bool operator==(const TreeEntry& a, const TreeEntry& b) {
    // For folders, only kind, bytes (always empty for them) and attributes are compared.
    return a.folder == b.folder && a.bytes == b.bytes && a.attributes == b.attributes &&
           (a.folder || CompareFileTime(&a.time, &b.time) == 0);
}

bool operator!=(const TreeEntry& a, const TreeEntry& b) { return !(a == b); }

std::ostream& operator<<(std::ostream& out, const TreeEntry& entry) {
    if (entry.folder) {
        return out << "folder, attributes 0x" << std::hex << entry.attributes << std::dec;
    }
    // Enough of the content to tell versions apart.
    constexpr std::size_t kShownBytes = 40;
    // substr clamps to the content, so a 12-byte file shows all 12 bytes and a 500-byte file shows
    // its first 40.
    return out << entry.bytes.size() << " bytes \"" << entry.bytes.substr(0, kShownBytes)
               << "\", attributes 0x" << std::hex << entry.attributes << std::dec << ", time "
               << entry.time.dwHighDateTime << ":" << entry.time.dwLowDateTime;
}

std::map<std::string, TreeEntry> Snapshot(const std::string& root) {
    std::map<std::string, TreeEntry> entries;
    AddEntries(root, "", entries);
    return entries;
}

FileContents FilesBelow(const std::string& root) {
    FileContents files;
    for (const auto& [path, entry] : Snapshot(root)) {
        if (!entry.folder) files[path] = entry.bytes;
    }
    return files;
}

FILETIME EarlierVersionTime() {
    SYSTEMTIME time = {};
    time.wYear = 1999;
    time.wMonth = 12;
    time.wDay = 31;
    FILETIME fileTime = {};
    // Fields left zero give midnight, and SystemTimeToFileTime reads the SYSTEMTIME as UTC.
    SystemTimeToFileTime(&time, &fileTime);
    return fileTime;
}

void SetLastWriteTime(const std::string& path, const FILETIME& time) {
    // Write-attributes access is enough for SetFileTime, and OPEN_EXISTING makes a missing file
    // fail here instead of being created.
    UniqueHandle file(CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    // Null creation and access times leave those two unchanged, so only the last-write time moves.
    if (!file || !SetFileTime(file.Get(), nullptr, nullptr, &time)) {
        throw std::runtime_error("cannot set the time of " + path);
    }
}
