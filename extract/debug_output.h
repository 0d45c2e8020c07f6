#pragma once

#include <string>

// A line for the debugger built from a wide format with one %ls argument,
// cut to 259 characters.
void WriteDebugLine(const wchar_t* format, const std::wstring& argument);
