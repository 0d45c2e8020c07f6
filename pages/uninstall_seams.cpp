/*
 * Binds the uninstaller's seams to the real system: boxes through MessageBoxW after widening the
 * ANSI texts, the product's process list and stop calls, and termination of the current process.
 */
#include "pages/uninstall_seams.h"

#include "actions/running_product.h"
#include "platform/ansi_text.h"

namespace {

int SystemMessageBox(HWND owner, const char* text, const char* caption, UINT type) {
    return MessageBoxW(owner, WidenAnsi(text).c_str(), WidenAnsi(caption).c_str(), type);
}

void SystemEndProcess(UINT exitCode) { TerminateProcess(GetCurrentProcess(), exitCode); }

}  // namespace

UninstallSeams SystemUninstallSeams() {
    return UninstallSeams{&SystemMessageBox, &RunningProductPrograms, &StopProductPrograms,
                          &SystemEndProcess};
}
