#pragma once

#include <string>

// The extraction layer's lines on standard output. Each write is flushed:
// the installer ends by terminating itself, which drops buffered text.
void WriteConsoleText(const std::string& text);

// "Error: ", a line end, the message and a line end.
void WriteConsoleError(const char* message);

// As above, then the path in the OEM code page, without a line end.
void WriteConsoleError(const char* message, const std::wstring& path);
