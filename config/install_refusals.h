#pragma once

#include <string>

// Why an install request is refused, as the custom-install page shows it.

// The install folder's drive has less than `requiredGiB` free.
std::string LowDiskSpaceMessage(int requiredGiB);

// The install folder holds Chinese characters.
extern const char kChinesePathMessage[];
