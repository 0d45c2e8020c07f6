#pragma once

#include <windows.h>

#include <string>

// The uninstaller's command line. People give /S (silent) alone; the
// uninstaller hands its copy the rest: /RESULT= and /PARENT= (inherited
// handles in decimal: where the exit code goes, and the starting process)
// and "_?=" with the install folder, always together.
struct UninstallCommandLine {
    bool silent = false;
    std::wstring installDir;
    HANDLE resultPipe = nullptr;
    HANDLE starter = nullptr;
    // The first argument not understood; empty when all were.
    std::wstring unknownArgument;

    bool Valid() const { return unknownArgument.empty(); }
    // Started by the uninstaller in the install folder, as its copy.
    bool HandedOver() const { return !installDir.empty(); }
};

// Reads the whole command line, program name first. Names are not
// case-sensitive; the three hand-over arguments come all or none.
UninstallCommandLine ParseUninstallCommandLine(const wchar_t* commandLine);
