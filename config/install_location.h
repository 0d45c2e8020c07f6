#pragma once

#include <string>

// The folder of the installation registered under the uninstall key
// `uninstallKeyName`: its "DisplayIcon" up to the last "\" (a text without
// "\" whole); empty when nothing is registered.
std::string FindPreviousInstall(const std::string& uninstallKeyName);

// The proposed install folder: the previous one when there is one, else
// DefaultInstallFolder for the temporary folder and this process.
std::string ChooseDefaultInstallFolder(const std::string& previousInstallDir);

// The drive root of `tempPath` (its first three characters) followed by
// "Program Files (x86)\VERezodadod" for a 32-bit process on 64-bit Windows
// (wow64), else by "Program Files\VERezodadod".
std::string DefaultInstallFolder(const std::string& tempPath, bool wow64);
