#include "app/dll_search.h"

#include <windows.h>

DllSearchRestriction RestrictDllSearch() {
    // Looked up by name: Windows 7 has it only with update KB2533623.
    using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);
    const auto setDefaultDllDirectories = reinterpret_cast<SetDefaultDllDirectoriesFunction>(
        reinterpret_cast<void (*)()>(
            GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories")));
    if (setDefaultDllDirectories != nullptr &&
        setDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32)) {
        return DllSearchRestriction::SystemFolderOnly;
    }
    // The program's own folder stays searched, but not the current one.
    if (SetDllDirectoryW(L"")) return DllSearchRestriction::CurrentFolderDropped;
    return DllSearchRestriction::Unrestricted;
}
