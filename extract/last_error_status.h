#pragma once

#include <windows.h>

// The status that reports the thread's last Win32 error to the archive
// library: a Win32 code as a failure of that code, a code that is already a
// status as it is, and E_FAIL when the failed call left no code.
inline HRESULT StatusFromLastError() {
    const LONG code = static_cast<LONG>(GetLastError());
    if (code > 0) return static_cast<HRESULT>(0x80070000UL | (static_cast<ULONG>(code) & 0xFFFFUL));
    if (code < 0) return static_cast<HRESULT>(code);
    return E_FAIL;
}
