#pragma once

#include <windows.h>

#include <string>

// Writes the resource (id, type) of `module` (the executable when null) to
// folder + "\" + fileName, replacing any file there. False when the resource
// is missing or empty or the file cannot be written whole.
bool WriteResourceToFile(const std::string& folder, const std::string& fileName,
                         int resourceId, const char* resourceType, HMODULE module = nullptr);
