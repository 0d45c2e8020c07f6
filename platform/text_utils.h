#pragma once

#include <string>
#include <vector>

// The ANSI text converted from code page 936 ("chs") to UTF-16. Switches the
// process-wide C locale while it converts: not to be run beside another
// conversion or other locale-dependent work on another thread.
std::wstring ToWideString(const std::string& text);

// True when the text holds a CJK ideograph in U+4E00..U+9FCF.
bool ContainsChineseCharacters(const std::string& text);

// Splits at every occurrence of the delimiter, keeping empty pieces: "a;;b;"
// gives "a", "", "b", "". An empty text gives one empty piece; an empty
// delimiter gives the text whole.
std::vector<std::string> SplitString(const std::string& text, const std::string& delimiter);
