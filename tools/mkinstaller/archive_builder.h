#pragma once

#include <string>
#include <vector>

#include "result.h"

namespace mkinstaller {

// Packs everything in `productFolder` (dot-files and empty folders too, with
// paths relative to it), and each of the absolute `rootFiles` under its own
// name at the archive's root, into a new 7z archive at the absolute
// `archivePath`, running the 7-Zip command-line program `sevenZip` (a name
// looked up in PATH, or a path).
Status buildArchive(const std::string& sevenZip, const std::string& productFolder,
                    const std::vector<std::string>& rootFiles, const std::string& archivePath);

}  // namespace mkinstaller
