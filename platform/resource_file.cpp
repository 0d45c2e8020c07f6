#include "platform/resource_file.h"

#include "platform/unique_handle.h"

bool WriteResourceToFile(const std::string& folder, const std::string& fileName,
                         int resourceId, const char* resourceType, HMODULE module) {
    HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(resourceId), resourceType);
    if (resource == nullptr) return false;
    const DWORD size = SizeofResource(module, resource);
    if (size == 0) return false;
    HGLOBAL loaded = LoadResource(module, resource);
    if (loaded == nullptr) return false;
    const void* bytes = LockResource(loaded);
    if (bytes == nullptr) return false;

    const std::string path = folder + "\\" + fileName;
    UniqueHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    DWORD written = 0;
    return WriteFile(file.Get(), bytes, size, &written, nullptr) && written == size;
}
