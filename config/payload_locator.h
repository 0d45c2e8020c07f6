#pragma once

#include <cstdint>
#include <string>

// archiveStart of the installer file at `filePath` (the installer passes its
// own module path): the number in its payload header, found with the flag
// configured under OFFSET_FLAG/flag; 0 when there is no header or the file
// cannot be read, which makes extraction search from the file's start.
std::int64_t FindPayloadStart(const std::wstring& filePath);

// The running executable's own file path.
std::wstring OwnModulePath();
