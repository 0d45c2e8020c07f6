#pragma once

#include <string>

// The per-user Quick Launch folder: the roaming application-data folder +
// "\Microsoft\Internet Explorer\Quick Launch". False, with `folder` left
// alone, when the application-data folder cannot be found.
bool GetQuickLaunchFolder(std::string& folder);
