#pragma once

#include "app/uninstall_command_line.h"

// The uninstaller as the user starts it, in the install folder: refuses
// without administrator rights and while another uninstaller runs, then runs
// its copy from a folder only administrators may change and ends with the
// exit code the copy passes back.
int StartUninstallerCopy(const UninstallCommandLine& commandLine);
