#pragma once

#include <string>

#include "platform/hidden_process.h"

// The earlier version's driver-removal tool while it runs: both handles
// empty when it was not started.
using UnregProcess = StartedProcess;

// Starts previousInstallDir + "\quxlanvm\UnReg.exe", hidden and without
// arguments, and keeps its handles in `unregProcess` for the extraction
// worker. The program path is quoted, so a folder with spaces cannot start
// another program first. Nothing is started for an empty folder.
void deAttachSys(const std::string& previousInstallDir, UnregProcess& unregProcess);

// Waits at most 8000 ms for a started removal tool, which is never killed,
// then closes its thread and process handles. Returns at once when none was
// started.
void WaitForUnregProcess(UnregProcess& unregProcess);
