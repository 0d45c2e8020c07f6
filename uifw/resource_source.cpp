/*
 * Keeps one process-wide source of resources: the module that owns resources, a folder path, and
 * an optional zip package that replaces that folder while attached. Reads check the package first
 * and only otherwise open the file under the path. A package is either borrowed from the caller's
 * memory or kept alive in ownedPackage, whose buffer the package's index points into.
 */
#include "uifw/resource_source.h"

#include "platform/unique_handle.h"
#include "uifw/ui_text.h"
#include "uifw/zip_package.h"

#include <memory>

namespace uifw {

namespace {

// Files read from the resource path are pictures and layouts; anything
// larger is not one of them.
constexpr DWORD kLargestResourceFile = 64u << 20;

// When ownedPackage is empty the package points at memory the caller owns.
struct ResourceSource {
    HINSTANCE instance = nullptr;
    std::string path;
    CZipPackage package;
    std::vector<unsigned char> ownedPackage;
};

ResourceSource& Source() {
    static ResourceSource source;
    return source;
}

// The path is UTF-8 and is widened for CreateFileW; files over the limit are refused before any
// read.
bool ReadWholeFile(const std::string& utf8Path, std::vector<unsigned char>& contents) {
    UniqueHandle file(CreateFileW(WideFromUtf8(utf8Path).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    LARGE_INTEGER size = {};
    if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart > kLargestResourceFile) return false;
    // A zero-byte file succeeds with empty contents and no ReadFile call.
    contents.assign(static_cast<std::size_t>(size.QuadPart), 0);
    DWORD read = 0;
    if (!contents.empty() &&
        (!ReadFile(file.Get(), contents.data(), static_cast<DWORD>(contents.size()), &read,
                   nullptr) ||
         read != contents.size())) {
        contents.clear();
        return false;
    }
    return true;
}

}  // namespace

void SetResourceInstance(HINSTANCE instance) { Source().instance = instance; }

HINSTANCE GetResourceInstance() {
    // Without a set instance, the module of the running program is used.
    return Source().instance != nullptr ? Source().instance : GetModuleHandleW(nullptr);
}

bool FindModuleResource(HINSTANCE module, const wchar_t* name, const wchar_t* type,
                        const void*& data, std::size_t& length) {
    const HRSRC resource = FindResourceW(module, name, type);
    const HGLOBAL loaded = resource != nullptr ? LoadResource(module, resource) : nullptr;
    data = loaded != nullptr ? LockResource(loaded) : nullptr;
    length = data != nullptr ? SizeofResource(module, resource) : 0;
    return data != nullptr;
}

bool AttachSkinPackage(const void* data, std::size_t length) {
    ResourceSource& source = Source();
    // Re-attaching the same bytes skips parsing them again.
    if (data != nullptr && source.package.Data() == data) return true;
    CZipPackage package;
    // A failed attach leaves the current package and path as they were.
    if (!package.Attach(data, length)) return false;
    source.package = std::move(package);
    // Cleared only after the package no longer points into it.
    source.ownedPackage.clear();
    return true;
}

bool AttachOwnedSkinPackage(std::vector<unsigned char> bytes) {
    ResourceSource& source = Source();
    CZipPackage package;
    // Attached before the move so the index points into the buffer that ownedPackage keeps.
    if (!package.Attach(bytes.data(), bytes.size())) return false;
    // Moving a vector keeps its buffer, so the index stays valid.
    source.ownedPackage = std::move(bytes);
    source.package = std::move(package);
    return true;
}

bool AttachSkinPackageFile(const std::string& fileName) {
    std::vector<unsigned char> bytes;
    return ReadWholeFile(Source().path + fileName, bytes) &&
           AttachOwnedSkinPackage(std::move(bytes));
}

bool IsSkinPackageAttached() { return Source().package.IsAttached(); }

std::string ResourceZipName() { return IsSkinPackageAttached() ? "memory" : std::string(); }

const std::string& GetResourcePath() { return Source().path; }

void SetResourcePath(const std::string& folder) {
    std::string path = folder;
    // Adds a separator so names can be appended directly; an empty folder stays empty, which means
    // the current directory.
    if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
    Source().path = path;
}

bool ReadResourceFile(const std::string& name, std::vector<unsigned char>& contents) {
    contents.clear();
    if (name.empty()) return false;
    const ResourceSource& source = Source();
    // While a package is attached, a name missing from it is never looked for on disk.
    if (source.package.IsAttached()) return source.package.ReadEntry(name, contents);
    return ReadWholeFile(source.path + name, contents);
}

}  // namespace uifw
