/*
 * Stops the processes the configuration lists, then gives them a moment to exit.
 */
#include "actions/configured_processes.h"

#include <windows.h>

#include <string>

#include "config/ini_info_manager.h"
#include "platform/process_utils.h"
#include "platform/text_utils.h"

namespace {
constexpr DWORD kPauseAfterKillMs = 300;
}  // namespace

void StopConfiguredProcesses() {
    const std::string list = FindSectionValue("KILL_PROGRESS", "Progress");
    for (const std::string& name : SplitString(list, ";")) {
        if (IsProcessRunning(name)) KillProcessesByName(name);
    }
    // The pause happens even when the list is empty or no process was running.
    Sleep(kPauseAfterKillMs);
}
