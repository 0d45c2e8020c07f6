#pragma once

#include <string>

// Shows a folder dialog and gives the chosen folder's path; empty when the
// user cancels.
using FolderDialog = std::string (*)();

// The platform's folder dialog, titled for choosing the installation folder:
// file-system folders only, no owner window, the desktop as root.
std::string ShowInstallFolderDialog();

// Lets the user choose the folder in which the product's folder goes: the
// chosen path without its trailing "\" plus "\VERezodadod" becomes
// `installDir` (D:\ gives D:\VERezodadod). False, with `installDir` left
// alone, when the dialog is cancelled.
bool BrowseInstallFolder(std::string& installDir, FolderDialog dialog = &ShowInstallFolderDialog);
