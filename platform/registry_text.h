#pragma once

#include <windows.h>

#include <string>

// A text value of an open key, unexpanded; empty when the value is missing,
// is not REG_SZ or REG_EXPAND_SZ, does not end in a NUL or does not fit in
// 1024 bytes.
std::string ReadRegistryText(HKEY key, const char* valueName);
