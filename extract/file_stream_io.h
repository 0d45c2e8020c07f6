#pragma once

#include <windows.h>

#include "extract/last_error_status.h"
#include "extract/sevenzip_abi.h"

// Seek for the file streams: origin 0 the start, 1 the current position,
// 2 the end; reports the new absolute position.
inline HRESULT SeekFile(HANDLE file, INT64 offset, UINT32 seekOrigin, UINT64* newPosition) {
    if (seekOrigin > kSeekEnd) return STG_E_INVALIDFUNCTION;
    LARGE_INTEGER distance;
    distance.QuadPart = offset;
    LARGE_INTEGER position;
    position.QuadPart = 0;
    if (!SetFilePointerEx(file, distance, &position, seekOrigin)) return StatusFromLastError();
    if (newPosition) *newPosition = static_cast<UINT64>(position.QuadPart);
    return S_OK;
}

// Single ReadFile and WriteFile requests stay below this.
constexpr UINT32 kMaxFileRequest = 4 * 1024 * 1024;
