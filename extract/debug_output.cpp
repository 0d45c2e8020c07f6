/*
 * Formats one wide line into a fixed stack buffer and passes it to OutputDebugStringW.
 */
#include "extract/debug_output.h"

#include <windows.h>

#include <cwchar>

void WriteDebugLine(const wchar_t* format, const std::wstring& argument) {
    wchar_t line[MAX_PATH] = {};
    std::swprintf(line, MAX_PATH - 1, format, argument.c_str());
    OutputDebugStringW(line);
}
