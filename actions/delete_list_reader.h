#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Plain C++ (no Windows calls): the removal list comes from an earlier
// installation and is untrusted, so this also builds for the host where it
// can be fuzzed.

// The full paths that an earlier version's removal list names, in order.
struct DeleteListPaths {
    std::vector<std::string> files;
    std::vector<std::string> folders;
};

// Layout: a root element of any name; in its first "DeleteFiles" child the
// first "DeleteFile" element and every element after it, whatever its name,
// name files; in its first "DeleteFolders" child the first "DeleteFolder"
// element and every element after it name folders. An element names a path
// only when its first child is text. Paths that are not full paths (drive
// and backslash, or a network name) are passed over rather than taken from
// the current folder. False, with no paths, when the list does not parse.
bool LoadDeleteList(const std::string& listPath, DeleteListPaths& paths);
bool ParseDeleteList(const char* text, std::size_t length, DeleteListPaths& paths);
