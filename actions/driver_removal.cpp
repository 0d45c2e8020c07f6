/*
 * Launches the earlier version's driver unregistration tool hidden and keeps its handles, so a
 * later call can wait a bounded time for it and then release them.
 */
#include "actions/driver_removal.h"

#include <windows.h>

namespace {
constexpr DWORD kUnregWaitMs = 8000;
}  // namespace

void deAttachSys(const std::string& previousInstallDir, UnregProcess& unregProcess) {
    if (previousInstallDir.empty()) return;
    const std::string commandLine =
        QuotedProgramPath(previousInstallDir + "\\quxlanvm\\UnReg.exe");
    OutputDebugStringA("DeAttachSys now............................");
    OutputDebugStringA(commandLine.c_str());
    if (!StartHiddenProcess(commandLine, unregProcess)) {
        OutputDebugStringA("deAttachSys() vbox driver fail.");
        return;
    }
    OutputDebugStringA("deAttachSys() vbox driver succeed.");
}

void WaitForUnregProcess(UnregProcess& unregProcess) {
    if (!unregProcess.process) return;
    // A timeout or failed wait only logs; the tool keeps running and its handles are still closed
    // below.
    if (WaitForSingleObject(unregProcess.process.Get(), kUnregWaitMs) != WAIT_OBJECT_0) {
        OutputDebugStringA("deAttachSys() is Exited.");
    }
    unregProcess.thread.Reset();
    unregProcess.process.Reset();
}
