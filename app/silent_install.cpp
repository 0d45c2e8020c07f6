#include "app/silent_install.h"

#include <windows.h>

#include "app/command_line_start.h"
#include "config/work_folder.h"
#include "pages/exit_codes.h"
#include "pages/ui_home_page.h"

int RunSilentInstall(UI_HomePage& host, const InstallerCommandLine& commandLine,
                     const char* caption, unsigned long style, unsigned long exStyle) {
    // The host's window holds the pages' controls and receives the workers'
    // messages; without WS_VISIBLE it is never mapped.
    host.Create(nullptr, caption, style & ~WS_VISIBLE, exStyle);
    if (host.Handle() == nullptr) return kExitUnexpected;
    ApplyCommandLine(commandLine, host);
    host.Options().startPage = 1;  // as the welcome page's install button
    host.StartInstall();
    // A refusal has been recorded: end with it, taking the work folder
    // this run made along.
    if (host.InstallingPage() == nullptr) {
        RemoveWorkFolder();
        host.CloseInstaller(kExitUnexpected);
    }

    MSG message = {};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return kExitUnexpected;
}
