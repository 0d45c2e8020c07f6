#pragma once

#include <string>

// Writes the archive library and info.ini that the installer file carries
// into `folder`, named as the installer names them in its work folder
// ("7zTmp.dll", "info.ini"). False when either cannot be read or written.
bool WriteInstallerWorkFiles(const std::string& installer, const std::string& folder);
