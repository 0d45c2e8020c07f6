#pragma once

#include <string>

#include "config/product_info.h"

// The uninstaller cannot remove the install folder while it runs from it, so
// it runs from a copy in a folder of its own, made like the work folder: one
// that only administrators may change, at the temporary folder's drive root.

// The temporary folder's drive root + "qxuninstall".
std::wstring UninstallerCopyFolder();

// Makes the folder one that only administrators may change and copies
// `ownFile` into it as "uninstall.exe", replacing an earlier copy. `copy`
// receives the copy's path. False when either cannot be done.
bool MakeUninstallerCopy(const std::wstring& ownFile, std::wstring& copy);

// Writes info.ini from the resources into `folder`, loads the configuration
// store from it and reads the product values. False when the file could not
// be written.
bool LoadUninstallerConfig(const std::wstring& folder, ProductInfo& product);
