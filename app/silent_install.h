#pragma once

#include "config/installer_command_line.h"

class UI_HomePage;

// A silent run after the start-up checks: the page host is created but
// never shown, the install starts at once with the default choices as the
// command line changed them, and the run ends with its exit code, where the
// finish page would have shown or at the first refusal or failure. Returns
// only if the run ends some other way.
int RunSilentInstall(UI_HomePage& host, const InstallerCommandLine& commandLine,
                     const char* caption, unsigned long style, unsigned long exStyle);
