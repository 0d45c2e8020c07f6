#pragma once

#include <string>

// Conversions between UTF-16 paths and texts and the ANSI (code page 936)
// texts of the Win32 calls. A conversion that fails gives an empty text,
// which no later file call accepts.

// For the ANSI file calls: the code page of the file APIs (ANSI, or OEM when
// switched), characters it cannot hold as "_", never a look-alike.
std::string NarrowPath(const std::wstring& path);

// An ANSI text widened with the system ANSI code page.
std::wstring WidenAnsi(const std::string& text);

// A text for the console, in the OEM code page.
std::string ToOemText(const std::wstring& text);
