#pragma once

#include <string>
#include <vector>

#include "actions/removal_tally.h"

// Removes each listed file that lies in the install folder (see
// LiesInsideFolder), or is a link an installer set aside (see IsSetAside,
// IsOurLinkPlace); a file already gone counts as removed, a folder found
// where a file was listed and any path elsewhere are kept. The `deferred`
// files are skipped without a word: the journal and the uninstaller's own
// file, which go last.
void RemoveInstalledFiles(const std::vector<std::wstring>& files, const std::wstring& installDir,
                          const std::vector<std::wstring>& deferred, RemovalTally& tally,
                          const ItemDone& done);
