#pragma once

#include <string>

// Removes what lies at `path`: a file, a folder with everything below it, or
// a link (junction, symbolic link) as the link itself, never what it points
// to. Each folder is held open while its contents go, so that nobody can swap
// it for a link meanwhile. Goes on past what cannot be removed; true when
// nothing is left at the path.
bool RemoveWithoutFollowingLinks(const std::wstring& path);
