/*
 * Starts the uninstall from the install folder. It checks administrator rights and the
 * single-instance mutex, makes the copy, runs it and returns the exit code the copy passes back.
 * Every system call goes through an UninstallStartProbes of function pointers, which
 * SystemUninstallStartProbes fills with the real calls.
 */
#include "app/uninstall_start.h"

#include <windows.h>

#include "app/product_checks.h"
#include "app/uninstall_box.h"
#include "app/uninstall_handover.h"
#include "config/uninstaller_copy.h"
#include "pages/uninstall_exit_codes.h"
#include "pages/uninstall_texts.h"

namespace {

constexpr wchar_t kInstanceMutexName[] = L"RIZededeverUninstall";

// Created inheritable and never closed: the copy inherits it, so the name
// stays taken until both have ended.
bool FirstInstance() {
    SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, nullptr, TRUE};
    const HANDLE mutex = CreateMutexW(&inheritable, FALSE, kInstanceMutexName);
    // ERROR_ALREADY_EXISTS is read right after the call; a failed creation also counts as not the
    // first instance.
    return mutex != nullptr && GetLastError() != ERROR_ALREADY_EXISTS;
}

// Always shows the box: StartUninstallerCopy checks for a silent run before it calls this.
void ShowBox(const char* text, unsigned type) { ShowUninstallBox(false, text, type); }

}  // namespace

UninstallStartProbes SystemUninstallStartProbes() {
    return UninstallStartProbes{&IsUserAdministrator, &FirstInstance, &MakeUninstallerCopy,
                                &RunCopyAndWait, &ShowBox};
}

int StartUninstallerCopy(const UninstallCommandLine& commandLine, const std::wstring& ownFile,
                         const UninstallStartProbes& probes) {
    const auto refuse = [&](const char* text, unsigned type, int exitCode) {
        if (!commandLine.silent) probes.showBox(text, type);
        return exitCode;
    };
    if (!probes.isAdministrator()) {
        return refuse(kUninstallNotAdministratorText, MB_OK | MB_ICONWARNING,
                      kUninstallNotAdministrator);
    }
    if (!probes.firstInstance()) {
        return refuse(kUninstallerRunningText, MB_OK, kUninstallAlreadyRunning);
    }
    // An empty ownFile, as when the module path did not fit, has no backslash and is refused like
    // a failed copy. Otherwise the install folder is everything before the last backslash.
    const std::size_t slash = ownFile.find_last_of(L'\\');
    std::wstring copy;
    int exitCode = kUninstallCopyFailed;
    if (slash == std::wstring::npos || !probes.makeCopy(ownFile, copy) ||
        !probes.runCopy(copy, ownFile.substr(0, slash), commandLine.silent, exitCode)) {
        return refuse(kUninstallCopyFailedText, MB_OK | MB_ICONERROR, kUninstallCopyFailed);
    }
    return exitCode;
}
