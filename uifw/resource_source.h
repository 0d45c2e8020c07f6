#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

namespace uifw {

// Process-wide resource source of the library: the module that owns
// resources and window classes, and where layouts and pictures come from,
// either files under the resource path or the attached skin package.

void SetResourceInstance(HINSTANCE instance);
HINSTANCE GetResourceInstance();

// The bytes of a resource of `module` where the module holds them (they are
// never copied or freed); false when it is missing or cannot be loaded.
bool FindModuleResource(HINSTANCE module, const wchar_t* name, const wchar_t* type,
                        const void*& data, std::size_t& length);

// Makes the zip held at `data` (owned by the caller, never copied) the
// resource source, named "memory". Attaching the bytes already attached
// does nothing. False when the bytes are no zip archive.
bool AttachSkinPackage(const void* data, std::size_t length);
// The same for a package the library has to keep alive itself.
bool AttachOwnedSkinPackage(std::vector<unsigned char> bytes);
// Attaches the zip file of that name under the resource path.
bool AttachSkinPackageFile(const std::string& fileName);
bool IsSkinPackageAttached();
// "memory" while a package is attached, otherwise empty.
std::string ResourceZipName();

const std::string& GetResourcePath();
void SetResourcePath(const std::string& folder);

// Reads a layout or picture by its package path ("image\x.bmp" and
// "image/x.bmp" alike): from the package while one is attached, otherwise
// from the file under the resource path.
bool ReadResourceFile(const std::string& name, std::vector<unsigned char>& contents);

}  // namespace uifw
