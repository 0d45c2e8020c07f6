#pragma once

#include <windows.h>

#include <string>

#include "config/install_folder_dialog.h"
#include "config/payload_integrity.h"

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
    // Whether the installer's own file is whole.
    PayloadIntegrity (*checkPayload)();
};

// The real message box, folder dialog, shell, process end and file check.
PageSeams SystemPageSeams();
// The same for a silent run: no box (the default answer), no dialog, no
// program started.
PageSeams SilentPageSeams();
