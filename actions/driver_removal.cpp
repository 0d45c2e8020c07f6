#include "actions/driver_removal.h"

#include <windows.h>

#include <vector>

namespace {
constexpr DWORD kUnregWaitMs = 8000;
}  // namespace

void deAttachSys(const std::string& previousInstallDir, UnregProcess& unregProcess) {
    if (previousInstallDir.empty()) return;
    const std::string commandLine = "\"" + previousInstallDir + "\\quxlanvm\\UnReg.exe\"";
    OutputDebugStringA("DeAttachSys now............................");
    OutputDebugStringA(commandLine.c_str());

    STARTUPINFOA startup;
    GetStartupInfoA(&startup);
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES;
    startup.wShowWindow = SW_HIDE;
    // CreateProcess may write into the command line, so it gets its own copy.
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    PROCESS_INFORMATION started = {};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &started)) {
        OutputDebugStringA("deAttachSys() vbox driver fail.");
        return;
    }
    OutputDebugStringA("deAttachSys() vbox driver succeed.");
    unregProcess.process.Reset(started.hProcess);
    unregProcess.thread.Reset(started.hThread);
}

void WaitForUnregProcess(UnregProcess& unregProcess) {
    if (!unregProcess.process) return;
    if (WaitForSingleObject(unregProcess.process.Get(), kUnregWaitMs) != WAIT_OBJECT_0) {
        OutputDebugStringA("deAttachSys() is Exited.");
    }
    unregProcess.thread.Reset();
    unregProcess.process.Reset();
}
