#pragma once

#include <string>

#include "app/uninstall_command_line.h"

// What the start in the install folder asks of the system. Production uses
// SystemUninstallStartProbes; tests answer with their own, since Wine runs
// everything as an administrator.
struct UninstallStartProbes {
    bool (*isAdministrator)();
    // Takes the single-instance mutex; false when another uninstaller has it.
    bool (*firstInstance)();
    // Copies the uninstaller to its folder only administrators may change.
    bool (*makeCopy)(const std::wstring& ownFile, std::wstring& copy);
    // Runs the copy for the install folder and waits for the code it passes back.
    bool (*runCopy)(const std::wstring& copy, const std::wstring& installDir, bool silent,
                    int& exitCode);
    // The uninstaller's box; not called in a silent run.
    void (*showBox)(const char* text, unsigned type);
};

UninstallStartProbes SystemUninstallStartProbes();

// The uninstaller as the user starts it, from `ownFile` in the install
// folder: refuses without administrator rights and while another
// uninstaller runs, then runs its copy from a folder only administrators may
// change and ends with the exit code the copy passes back.
int StartUninstallerCopy(const UninstallCommandLine& commandLine, const std::wstring& ownFile,
                         const UninstallStartProbes& probes = SystemUninstallStartProbes());
