#pragma once

#include <windows.h>

#include <string>

// The uninstaller's message box, with no owner window and its title; a
// silent run shows none.
void ShowUninstallBox(bool silent, const std::string& text, UINT type);
