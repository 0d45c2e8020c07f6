/*
 * Decides whether an archive item's relative path stays under the extraction folder. A path is
 * refused when it starts at a root, carries a drive prefix, or has any component made only of dots
 * and spaces.
 */
#include "extract/item_path.h"

namespace {

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// "..", "...", ". .", and the like; "." too, which no archive needs.
bool IsDotsComponent(const std::wstring& path, std::size_t begin, std::size_t end) {
    // Example: ". ." and ".." are refused, "a." is not, and an empty or all-space component
    // passes, since it holds no dot.
    bool dot = false;
    for (std::size_t i = begin; i < end; ++i) {
        if (path[i] == L'.') {
            dot = true;
        } else if (path[i] != L' ') {
            return false;
        }
    }
    return dot;
}

}  // namespace

bool ItemPathStaysInside(const std::wstring& itemPath) {
    if (!itemPath.empty() && IsSeparator(itemPath[0])) return false;
    if (itemPath.size() >= 2 && itemPath[1] == L':') return false;
    std::size_t begin = 0;
    // begin <= size lets the last component, even an empty one after a trailing separator, be
    // checked; "a\..\b" fails at its second component.
    while (begin <= itemPath.size()) {
        std::size_t end = begin;
        while (end < itemPath.size() && !IsSeparator(itemPath[end])) ++end;
        if (IsDotsComponent(itemPath, begin, end)) return false;
        begin = end + 1;
    }
    return true;
}
