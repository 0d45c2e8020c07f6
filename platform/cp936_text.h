#pragma once

#include <string>

// Our literals, info.ini and the skin are code page 936 whatever the
// system's ANSI code page is; these convert them explicitly where they meet
// the wide API or a UTF-8 file. A failed conversion gives an empty text.

std::wstring WideFrom936(const std::string& text);
// Characters code page 936 cannot hold become "?"; `lossless` tells.
std::string Text936FromWide(const std::wstring& text, bool* lossless = nullptr);
std::string Utf8FromWide(const std::wstring& text);
