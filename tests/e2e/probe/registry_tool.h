#pragma once

#include <string>

// HKEY_LOCAL_MACHINE in one registry view: 32 (where a 32-bit program's
// writes land) or 64.
bool PrintRegistryValues(int view, const std::wstring& keyPath);
bool DeleteRegistryKey(int view, const std::wstring& keyPath);
bool SetRegistryText(int view, const std::wstring& keyPath, const std::wstring& name,
                     const std::wstring& text);
