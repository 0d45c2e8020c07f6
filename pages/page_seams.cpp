#include "pages/page_seams.h"

#include <shellapi.h>

namespace {

int SystemMessageBox(HWND owner, const char* text, const char* caption, UINT type) {
    return MessageBoxA(owner, text, caption, type);
}

void SystemShellOpen(const char* target, int showCommand) {
    ShellExecuteA(nullptr, "open", target, nullptr, nullptr, showCommand);
}

// Nothing after this runs: no destructor, no clean-up of the work folder.
void SystemEndProcess(UINT exitCode) { TerminateProcess(GetCurrentProcess(), exitCode); }

}  // namespace

PageSeams SystemPageSeams() {
    return PageSeams{&SystemMessageBox, &ShowInstallFolderDialog, &SystemShellOpen,
                     &SystemEndProcess, &CheckOwnPayloadIntegrity};
}
