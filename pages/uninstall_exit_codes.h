#pragma once

// What the uninstaller ends with, silent (/S) or not; README lists them.
enum UninstallExitCode : int {
    kUninstallDone = 0,
    kUninstallCancelled = 1,  // the user said no, or closed the window before the start
    kUninstallBadCommandLine = 2,
    kUninstallProductRunning = 11,  // silent: the product runs; nothing changed
    kUninstallAlreadyRunning = 12,
    kUninstallNotAdministrator = 13,
    kUninstallNoJournal = 14,          // nothing says what was installed; nothing changed
    kUninstallJournalUnreadable = 15,  // nothing changed
    kUninstallCopyFailed = 16,  // the temporary copy could not be made or started; nothing changed
    kUninstallItemsLeft = 30,   // everything else is gone; some items could not be removed
};
