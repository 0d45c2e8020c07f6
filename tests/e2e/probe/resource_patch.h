#pragma once

#include <string>

// Copies the executable `source` to `target` and replaces its resource
// (type, numeric id, Chinese language) by the bytes of `dataFile`.
bool PatchResource(const std::wstring& source, const std::wstring& target,
                   const std::wstring& type, int id, const std::wstring& dataFile);
