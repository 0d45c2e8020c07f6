/*
 * Copies a resource of a module into a file. FindResourceBytes finds and locks the resource bytes,
 * and both public calls pass them, raw or converted to UTF-16, to WriteWholeFile, which creates or
 * truncates the target.
 */
#include "platform/resource_file.h"

#include "platform/ansi_text.h"
#include "platform/unique_handle.h"

namespace {

// Points into the module's loaded resource data; it is not owned and is never freed.
struct ResourceBytes {
    const void* data = nullptr;
    DWORD size = 0;
};

// Empty when the resource is missing or empty.
ResourceBytes FindResourceBytes(HMODULE module, int resourceId, const char* resourceType) {
    HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(resourceId), resourceType);
    if (resource == nullptr) return {};
    const DWORD size = SizeofResource(module, resource);
    if (size == 0) return {};
    HGLOBAL loaded = LoadResource(module, resource);
    if (loaded == nullptr) return {};
    const void* bytes = LockResource(loaded);
    if (bytes == nullptr) return {};
    return {bytes, size};
}

bool WriteWholeFile(const std::string& path, const void* bytes, DWORD size) {
    // Sharing 0 keeps other openers out while the file is written; a short write leaves a
    // truncated file behind and returns false.
    UniqueHandle file(CreateFileW(WidenAnsi(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    DWORD written = 0;
    return WriteFile(file.Get(), bytes, size, &written, nullptr) && written == size;
}

}  // namespace

bool WriteResourceToFile(const std::string& folder, const std::string& fileName,
                         int resourceId, const char* resourceType, HMODULE module) {
    const ResourceBytes resource = FindResourceBytes(module, resourceId, resourceType);
    if (resource.data == nullptr) return false;
    return WriteWholeFile(folder + "\\" + fileName, resource.data, resource.size);
}

bool WriteAnsiResourceAsUtf16(const std::string& folder, const std::string& fileName,
                              int resourceId, const char* resourceType, HMODULE module) {
    const ResourceBytes resource = FindResourceBytes(module, resourceId, resourceType);
    if (resource.data == nullptr) return false;
    const std::wstring text =
        L"\xFEFF" + WidenAnsi(std::string(static_cast<const char*>(resource.data), resource.size));
    // Only the mark is there: the resource gave no wide text, so no file is written.
    if (text.size() == 1) return false;
    // The size is in bytes: a mark plus nine converted units make ten units, which is twenty
    // bytes.
    return WriteWholeFile(folder + "\\" + fileName, text.data(),
                          static_cast<DWORD>(text.size() * sizeof(wchar_t)));
}
