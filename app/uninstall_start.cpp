#include "app/uninstall_start.h"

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
    return mutex != nullptr && GetLastError() != ERROR_ALREADY_EXISTS;
}

std::wstring OwnFile() {
    wchar_t path[MAX_PATH + 1] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH + 1);
    return length == 0 || length > MAX_PATH ? std::wstring() : std::wstring(path, length);
}

int Refuse(bool silent, const char* text, UINT type, int exitCode) {
    ShowUninstallBox(silent, text, type);
    return exitCode;
}

}  // namespace

int StartUninstallerCopy(const UninstallCommandLine& commandLine) {
    const bool silent = commandLine.silent;
    if (!IsUserAdministrator()) {
        return Refuse(silent, kUninstallNotAdministratorText, MB_OK | MB_ICONWARNING,
                      kUninstallNotAdministrator);
    }
    if (!FirstInstance()) return Refuse(silent, kUninstallerRunningText, MB_OK, kUninstallAlreadyRunning);
    const std::wstring ownFile = OwnFile();
    const std::wstring installDir = ownFile.substr(0, ownFile.find_last_of(L'\\'));
    std::wstring copy;
    int exitCode = kUninstallCopyFailed;
    if (ownFile.empty() || !MakeUninstallerCopy(ownFile, copy) ||
        !RunCopyAndWait(copy, installDir, silent, exitCode)) {
        return Refuse(silent, kUninstallCopyFailedText, MB_OK | MB_ICONERROR, kUninstallCopyFailed);
    }
    return exitCode;
}
