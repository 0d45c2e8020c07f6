#pragma once

#include <string>

// Writes the executable's resource (id, type) to folder + "\" + fileName,
// replacing any file there. False when the resource is missing or empty or
// the file cannot be written whole.
bool WriteResourceToFile(const std::string& folder, const std::string& fileName,
                         int resourceId, const char* resourceType);
