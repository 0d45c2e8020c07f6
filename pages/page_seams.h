#pragma once

#include <windows.h>

#include <string>

#include "config/install_folder_dialog.h"

// The platform calls of the pages that need a user or leave the process:
// production uses the real ones, tests answer in their place.
struct PageSeams {
    // MessageBoxA: the button the user pressed.
    int (*messageBox)(HWND owner, const char* text, const char* caption, UINT type);
    FolderDialog folderDialog;
    // ShellExecuteA with the verb "open" and no owner, parameters or folder.
    void (*shellOpen)(const char* target, int showCommand);
    // Ends the process at once with the exit code; production never returns.
    void (*endProcess)(UINT exitCode);
};

// The real message box, folder dialog, shell and process end.
PageSeams SystemPageSeams();
