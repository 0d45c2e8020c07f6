/*
 * Builds a patched copy of an executable. The data file is read whole, the source is copied over
 * any existing target, and one resource of the copy is replaced through the resource update API.
 */
#include "tests/e2e/probe/resource_patch.h"

#include <windows.h>

#include <vector>

#include "platform/unique_handle.h"

namespace {

constexpr WORD kResourceLanguage = MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED);

bool ReadWholeFile(const std::wstring& path, std::vector<BYTE>& bytes) {
    UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    bytes.resize(GetFileSize(file.Get(), nullptr));
    DWORD read = 0;
    // An empty or unreadable data file fails, and so does a short read.
    return !bytes.empty() &&
           ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) &&
           read == bytes.size();
}

}  // namespace

bool PatchResource(const std::wstring& source, const std::wstring& target,
                   const std::wstring& type, int id, const std::wstring& dataFile) {
    std::vector<BYTE> data;
    if (!ReadWholeFile(dataFile, data)) return false;
    if (!CopyFileW(source.c_str(), target.c_str(), FALSE)) return false;
    HANDLE update = BeginUpdateResourceW(target.c_str(), FALSE);
    if (!update) return false;
    bool changed = UpdateResourceW(update, type.c_str(), MAKEINTRESOURCEW(id), kResourceLanguage,
                                   data.data(), static_cast<DWORD>(data.size())) != 0;
    // A failed UpdateResourceW discards the pending change; the result is true only when both the
    // update and the final write succeed.
    return EndUpdateResourceW(update, !changed) && changed;
}
