#pragma once

#include <string>

// Conversions between UTF-16 paths and texts and the ANSI texts of the
// installer: its configuration, skin and literals are code page 936 on every
// system, so they are converted from and to 936 explicitly, never through
// the system's own code page, and handed to the wide Win32 calls. A
// conversion that fails gives an empty text, which no later file call
// accepts.

// A code page 936 text widened, on any system code page.
std::wstring WidenAnsi(const std::string& text);

// A text from Windows as code page 936, characters it cannot hold as "_",
// never a look-alike; `lossless` tells whether any had to be replaced.
std::string NarrowToAnsi(const std::wstring& text, bool* lossless = nullptr);

// A text for a UTF-8 file.
std::string Utf8FromWide(const std::wstring& text);

// A text for the console, in the OEM code page.
std::string ToOemText(const std::wstring& text);
