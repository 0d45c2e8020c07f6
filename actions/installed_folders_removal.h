#pragma once

#include <string>
#include <vector>

#include "actions/removal_tally.h"

// Removes each listed folder that lies in the install folder, or is the
// install folder itself, when it is empty, deepest first whatever order the
// list has. A folder that still holds something (the user's files, or a file
// that could not be removed and is counted already) stays, with the folders
// above it. A folder an installer set aside (see IsSetAside) in the install
// folder, or the start-menu folder set aside, goes with everything in it.
void RemoveEmptyInstalledFolders(const std::vector<std::wstring>& folders,
                                 const std::wstring& installDir, RemovalTally& tally,
                                 const ItemDone& done);

// Removes the folder when it is empty; true when nothing is left at the path.
bool RemoveFolderIfEmpty(const std::wstring& folder);
