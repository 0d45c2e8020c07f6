#pragma once

#include <string>

class CInstallJournal;

// Takes a failed installation back: every change the run's journal noted
// is undone in reverse order (the extraction's files and folders, the
// earlier version's links, pin, listed files and folders and driver), then
// the whole install folder goes when this installation made it. True when
// something that was there before the run was put back.
bool RemoveFailedInstall(const std::string& installDir, bool installDirCreated,
                         CInstallJournal& journal);
