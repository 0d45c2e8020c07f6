#pragma once

#include <string>

// The path of a shell folder (a CSIDL_ value); empty when the shell cannot
// name it.
std::string SpecialFolderPath(int csidl);

// The per-user Quick Launch folder: the roaming application-data folder +
// "\Microsoft\Internet Explorer\Quick Launch". False, with `folder` left
// alone, when the application-data folder cannot be found.
bool GetQuickLaunchFolder(std::string& folder);
