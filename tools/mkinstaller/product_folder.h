#pragma once

#include <string>

#include "result.h"

namespace mkinstaller {

// The product folder's absolute, symlink-free path, or why it cannot be
// packed: missing, not a folder, unreadable or empty.
Result<std::string> checkProductFolder(const std::string& path);

// Refuses an output folder inside the product folder: the archive would
// take in the installer being built.
Status checkOutputOutsideProduct(const std::string& outputFolder, const std::string& productFolder);

}  // namespace mkinstaller
