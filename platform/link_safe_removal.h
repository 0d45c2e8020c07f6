#pragma once

#include <string>

// Removes what lies at `path`: a file, a folder with everything below it, or
// a link (junction, symbolic link) as the link itself, never what it points
// to. Each folder is held open while its contents go, so that nobody can swap
// it for a link meanwhile. Goes on past what cannot be removed; true when
// nothing is left at the path.
bool RemoveWithoutFollowingLinks(const std::wstring& path);

// What became of a file that was to go.
enum class FileRemoval {
    Removed,
    Missing,   // nothing was at the path
    NotAFile,  // a folder is there now: it is not the file that was meant, and stays
    Failed,    // in use, no rights, or unreachable as itself
};

// Removes the file at `path`, read-only or not; a link there goes itself,
// its target stays.
FileRemoval RemoveFileItself(const std::wstring& path);
