/*
 * Copies two resources from a built installer into a folder. The installer is mapped as a data
 * file only. The archive library resource is written as it is, and info.ini goes through
 * WriteAnsiResourceAsUtf16.
 */
#include "tools/unpack/installer_resources.h"

#include <windows.h>

#include "config/resource_ids.h"
#include "config/work_folder.h"
#include "platform/resource_file.h"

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

}  // namespace

bool WriteInstallerWorkFiles(const std::string& installer, const std::string& folder) {
    ResourceModule module(installer);
    if (module.Get() == nullptr) return false;
    // Both writes are tried even when the first fails, so one missing resource does not hide the
    // other.
    const bool library =
        WriteResourceToFile(folder, kLibraryFileName, IDR_ARCHIVE_LIBRARY, "EXEDLL", module.Get());
    const bool ini =
        WriteAnsiResourceAsUtf16(folder, kIniFileName, IDR_INFO_INI, "INI", module.Get());
    return library && ini;
}
