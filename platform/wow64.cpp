/*
 * Finds IsWow64Process in kernel32 at run time and asks it about the current process.
 */
#include "platform/wow64.h"

#include <windows.h>

bool RunsUnderWow64() {
    using IsWow64ProcessFunction = BOOL(WINAPI*)(HANDLE, BOOL*);
    const HMODULE kernel = GetModuleHandleA("kernel32");
    if (kernel == nullptr) return false;
    // GetProcAddress's result is cast through a plain function pointer type to the call's own
    // signature.
    const auto isWow64Process = reinterpret_cast<IsWow64ProcessFunction>(
        reinterpret_cast<void (*)()>(GetProcAddress(kernel, "IsWow64Process")));
    BOOL wow64 = FALSE;
    return isWow64Process != nullptr && isWow64Process(GetCurrentProcess(), &wow64) && wow64;
}
