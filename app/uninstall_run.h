#pragma once

#include <windows.h>

#include "app/uninstall_command_line.h"

// The uninstaller's copy, handed the install folder: reads the install
// journal there and removes what it lists, silently or through its pages.
// Ends with the exit code, which the starter has been told as well.
int RunUninstaller(const UninstallCommandLine& commandLine, HINSTANCE instance);
