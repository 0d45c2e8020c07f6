#pragma once

#include <windows.h>

#include <string>

// Writes the resource (id, type) of `module` (the executable when null) to
// folder + "\" + fileName, replacing any file there. False when the resource
// is missing or empty or the file cannot be written whole.
bool WriteResourceToFile(const std::string& folder, const std::string& fileName,
                         int resourceId, const char* resourceType, HMODULE module = nullptr);

// The same for a code page 936 text resource, written as UTF-16 with a
// byte-order mark: the wide profile calls then read it alike on every
// system code page.
bool WriteAnsiResourceAsUtf16(const std::string& folder, const std::string& fileName,
                              int resourceId, const char* resourceType, HMODULE module = nullptr);
