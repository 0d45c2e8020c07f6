/*
 * Holds at most one loaded module: Load frees the earlier one first, so a failed free keeps the
 * old module and loads nothing.
 */
#include "extract/library.h"

bool CLibrary::Load(const std::wstring& path) {
    if (!Unload()) return false;
    module_ = LoadLibraryW(path.c_str());
    return module_ != nullptr;
}

bool CLibrary::Unload() {
    if (module_ == nullptr) return true;
    if (!FreeLibrary(module_)) return false;
    module_ = nullptr;
    return true;
}

FARPROC CLibrary::Export(const char* name) const {
    return module_ ? GetProcAddress(module_, name) : nullptr;
}
