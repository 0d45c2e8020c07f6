#pragma once

#include <string>
#include <vector>

#include "actions/removal_tally.h"

// Removes each listed link that lies right in one of the places our links go
// (see IsOurLinkPlace); anything else listed as a link is kept. Then, for an
// install whose journal missed one, the links the installer makes by name:
// the product's desktop link, the uninstaller's and the product's links in
// the start menu and every autorun program's Startup link. Last, the
// start-menu folder "VERezodadod" of the user and of all users goes when it
// is empty.
void RemoveInstalledLinks(const std::vector<std::wstring>& links, const std::string& displayName,
                          RemovalTally& tally, const ItemDone& done);
