#pragma once

#include <windows.h>

#include <string>

// A function looked up by name, as the type it is known to have.
template <class Function>
Function FunctionFromProc(FARPROC proc) {
    // Through the generic function type, which any function type converts to.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(proc));
}

// A library loaded from a UTF-16 path through LoadLibraryW, freed when the
// object goes.
class CLibrary {
public:
    CLibrary() = default;
    ~CLibrary() { Unload(); }
    CLibrary(const CLibrary&) = delete;
    CLibrary& operator=(const CLibrary&) = delete;

    // Frees the library held before (failing if that fails), then loads.
    bool Load(const std::wstring& path);
    // The module stays held when FreeLibrary fails.
    bool Unload();

    // Null when the library lacks the export or none is loaded.
    FARPROC Export(const char* name) const;

private:
    HMODULE module_ = nullptr;
};
