#pragma once

#include <optional>
#include <string>

#include "result.h"

namespace mkinstaller {

// The product folder's absolute, symlink-free path, or why it cannot be
// packed: missing, not a folder, unreadable or empty.
Result<std::string> checkProductFolder(const std::string& path);

// Refuses an output folder inside the product folder: the archive would
// take in the installer being built.
Status checkOutputOutsideProduct(const std::string& outputFolder, const std::string& productFolder);

// The name of a file right in the product folder that matches `name` without
// regard to letter case (Windows sees them as one), if there is one.
Result<std::optional<std::string>> findProductFile(const std::string& productFolder, const std::string& name);

}  // namespace mkinstaller
