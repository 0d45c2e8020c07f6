#pragma once

#include <string>

// False for an archive item path that would reach outside the output folder
// once appended to it: a leading separator (rooted or UNC), a drive letter,
// or a component of dots (and blanks, which Windows trims) such as "..".
bool ItemPathStaysInside(const std::wstring& itemPath);
