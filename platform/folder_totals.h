#pragma once

#include <cstdint>
#include <string>

struct FolderTotals {
    std::uint64_t files = 0;
    std::uint64_t bytes = 0;
};

// The files below `folder`, at any depth, and the sum of their sizes.
// Links to other folders are counted as entries, not followed.
FolderTotals CountFolder(const std::wstring& folder);
