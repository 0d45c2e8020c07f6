#pragma once

#include <string>

// The installer's arguments, in NSIS's conventions:
//   /S               silent: no window, no box; the result is the exit code
//   /NODESKTOP       no desktop link
//   /NOQUICKLAUNCH   no taskbar pin
//   /NOAUTORUN       no Startup-folder link
//   /LOG=<file>      write the install log there (may be quoted)
//   /D=<folder>      the install folder: always last, unquoted, the rest of
//                    the line (blanks included), absolute; quoted as a whole
//                    ("/D=C:\a b") or after "=" also taken when last
// Names compare without regard to letter case.
struct InstallerCommandLine {
    bool silent = false;
    bool noDesktop = false;
    bool noQuickLaunch = false;
    bool noAutoRun = false;
    std::wstring installDir;  // empty when /D= is not given
    std::wstring logFile;     // empty when /LOG= is not given
    // The first argument that is unknown or malformed; empty when all are fine.
    std::wstring badArgument;

    bool Valid() const { return badArgument.empty(); }
};

// Parses a whole command line as GetCommandLineW gives it, program name
// first (quoted or not).
InstallerCommandLine ParseInstallerCommandLine(const std::wstring& commandLine);
