/*
 * Assembles the seams production uses. The message box and shell open turn their ANSI texts into
 * wide ones with WidenAnsi before calling the wide platform functions. The folder dialog and
 * payload check are passed through as they are.
 */
#include "pages/page_seams.h"

#include <shellapi.h>

#include "platform/ansi_text.h"

namespace {

int SystemMessageBox(HWND owner, const char* text, const char* caption, UINT type) {
    return MessageBoxW(owner, WidenAnsi(text).c_str(), WidenAnsi(caption).c_str(), type);
}

void SystemShellOpen(const char* target, int showCommand) {
    ShellExecuteW(nullptr, L"open", WidenAnsi(target).c_str(), nullptr, nullptr, showCommand);
}

// Nothing after this runs: no destructor, no clean-up of the work folder.
void SystemEndProcess(UINT exitCode) { TerminateProcess(GetCurrentProcess(), exitCode); }

}  // namespace

PageSeams SystemPageSeams() {
    return PageSeams{&SystemMessageBox, &ShowInstallFolderDialog, &SystemShellOpen,
                     &SystemEndProcess, &CheckOwnPayloadIntegrity};
}
