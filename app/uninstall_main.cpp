#include <windows.h>

#include "app/dll_search.h"
#include "app/uninstall_box.h"
#include "app/uninstall_command_line.h"
#include "app/uninstall_run.h"
#include "app/uninstall_start.h"
#include "pages/uninstall_exit_codes.h"
#include "pages/uninstall_texts.h"
#include "platform/ansi_text.h"

// The uninstaller: started in the install folder it runs its copy and waits
// for it; the copy does the work. Either ends by terminating itself.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    // First of all: every later step may make Windows load a library by name.
    RestrictDllSearch();
    const UninstallCommandLine commandLine = ParseUninstallCommandLine(GetCommandLineW());
    int exitCode = kUninstallBadCommandLine;
    if (!commandLine.Valid()) {
        ShowUninstallBox(commandLine.silent,
                         kUninstallBadArgumentText + NarrowToAnsi(commandLine.unknownArgument) +
                             "\n" + kUninstallUsageText,
                         MB_OK | MB_ICONWARNING);
    } else if (commandLine.HandedOver()) {
        exitCode = RunUninstaller(commandLine, instance);
    } else {
        wchar_t ownFile[MAX_PATH + 1] = {};
        const DWORD length = GetModuleFileNameW(nullptr, ownFile, MAX_PATH + 1);
        exitCode = StartUninstallerCopy(
            commandLine, length == 0 || length > MAX_PATH ? std::wstring() : ownFile);
    }
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(exitCode));
    return exitCode;
}
