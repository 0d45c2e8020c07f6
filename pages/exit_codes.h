#pragma once

// What a silent run (/S) ends with. A run with windows keeps its exit codes
// 0 and 1, except for a bad command line.
enum SilentExitCode : int {
    kExitSuccess = 0,
    kExitUnexpected = 1,  // the run ended some other way
    kExitBadCommandLine = 2,
    kExitLogNotWritable = 3,
    kExitDeveloperEdition = 10,
    kExitProductRunning = 11,
    kExitInstallerRunning = 12,
    kExitNotAdministrator = 13,
    kExitFolderRefused = 20,
    kExitLowDiskSpace = 21,
    kExitDamagedInstaller = 22,
    // Plus the extraction code's magnitude: 31 library not loaded .. 36
    // extraction failed; the install folder this run made is gone again.
    kExitExtractionBase = 30,
    // Extraction failed over an existing folder, and the files it had
    // replaced and added were put back and taken away again.
    kExitRollbackDone = 40,
};

// The silent exit code of extraction result `code` (-1..-6).
inline int ExtractionExitCode(int code) { return kExitExtractionBase - code; }
