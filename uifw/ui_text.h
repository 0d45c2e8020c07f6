#pragma once

#include <string>

namespace uifw {

// Controls keep their text as UTF-16. Layout files are UTF-8; the program's
// own strings are ANSI in code page 936 whatever the system's code page is.
std::wstring WideFromUtf8(const std::string& text);
std::wstring WideFromAnsi(const std::string& text);
std::string Utf8FromWide(const std::wstring& text);
std::string AnsiFromWide(const std::wstring& text);
std::string Utf8FromAnsi(const std::string& text);

}  // namespace uifw
