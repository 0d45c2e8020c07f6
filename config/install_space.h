#pragma once

#include <string>

#include "config/hard_disk_manager.h"

// True when the free space of the folder's drive, in GiB rounded to two
// decimals, is at least the configured minimum (MIN_INSTALL_SPACE, first
// entry whatever its key; missing or not a number means 0). A numeric
// minimum also sets `requiredGiB` to its leading integer (1.5 gives 1); it is
// left alone otherwise. A drive that cannot be queried has no free space.
bool CheckInstallSpace(const std::string& folder, int& requiredGiB,
                       CHardDiskManager& disks = CHardDiskManager::Instance());
