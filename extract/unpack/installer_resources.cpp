/*
 * Copies the archive library and the ini file out of the installer's own resources into a work
 * folder. ResourceModule maps the installer as data for the lookup and frees it on return.
 * WriteResource finds, locks and writes one resource, replacing any file of that name.
 */
#include "extract/unpack/installer_resources.h"

#include <windows.h>

#include "actions/unique_handle.h"
#include "startup/resource_ids.h"

const char kLibraryFileName[] = "7zTmp.dll";
const char kIniFileName[] = "info.ini";

namespace {

// The installer mapped for its resources only; none of its code runs.
class ResourceModule {
public:
    explicit ResourceModule(const std::string& path)
        : module_(LoadLibraryExA(path.c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}
    ~ResourceModule() {
        if (module_) FreeLibrary(module_);
    }
    ResourceModule(const ResourceModule&) = delete;
    ResourceModule& operator=(const ResourceModule&) = delete;

    HMODULE Get() const { return module_; }

private:
    HMODULE module_;
};

bool WriteResource(HMODULE module, int id, const char* type, const std::string& path) {
    HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(id), type);
    if (resource == nullptr) return false;
    const DWORD size = SizeofResource(module, resource);
    HGLOBAL loaded = LoadResource(module, resource);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    // An empty or unloadable resource counts as missing, so no empty file is created for it.
    if (bytes == nullptr || size == 0) return false;

    UniqueHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    // A short write fails the copy, and the file already created stays on disk.
    return file && WriteFile(file.Get(), bytes, size, &written, nullptr) && written == size;
}

}  // namespace

bool WriteInstallerWorkFiles(const std::string& installer, const std::string& folder) {
    ResourceModule module(installer);
    if (module.Get() == nullptr) return false;
    // Both resources are tried even when the first fails, so the library copy may exist when the
    // result is false.
    const bool library = WriteResource(module.Get(), IDR_ARCHIVE_LIBRARY, "EXEDLL",
                                       folder + "\\" + kLibraryFileName);
    const bool ini = WriteResource(module.Get(), IDR_INFO_INI, "INI", folder + "\\" + kIniFileName);
    return library && ini;
}
