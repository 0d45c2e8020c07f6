#pragma once

#include <windows.h>

#include <string>
#include <vector>

// The uninstaller's platform calls that need a user, the process list or
// leave the process: production uses the real ones, tests answer in their
// place.
struct UninstallSeams {
    // MessageBoxA: the button the user pressed.
    int (*messageBox)(HWND owner, const char* text, const char* caption, UINT type);
    // The product's programs that run now.
    std::vector<std::string> (*runningPrograms)();
    // Ends them; true when none runs any more within `waitMs`.
    bool (*stopPrograms)(unsigned waitMs);
    // Ends the process at once with the exit code; production never returns.
    void (*endProcess)(UINT exitCode);
};

UninstallSeams SystemUninstallSeams();
