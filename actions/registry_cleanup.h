#pragma once

#include <string>
#include <vector>

#include "actions/installed_items.h"
#include "actions/removal_tally.h"

// Removes the registry values the installer wrote and then the keys it
// created, newest first, each key only when it is empty; at last the
// product's uninstall key `uninstallKeyName` with everything in it. Only
// what lies in the product's uninstall key or in the compatibility
// assistant's "Persisted" key of the user is touched; anything else listed
// is kept. A value or key already gone counts as removed.
void RemoveInstalledRegistryEntries(const std::vector<InstalledRegistryValue>& values,
                                    const std::vector<InstalledRegistryValue>& keys,
                                    const std::string& uninstallKeyName, RemovalTally& tally,
                                    const ItemDone& done);
