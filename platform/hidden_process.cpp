#include "platform/hidden_process.h"

#include <windows.h>

#include <vector>

bool StartHiddenProcess(const std::string& commandLine, StartedProcess& started) {
    STARTUPINFOA startup;
    GetStartupInfoA(&startup);
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES;
    startup.wShowWindow = SW_HIDE;
    // CreateProcess may write into the command line, so it gets its own copy.
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    PROCESS_INFORMATION information;
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &information)) {
        return false;
    }
    started.process.Reset(information.hProcess);
    started.thread.Reset(information.hThread);
    return true;
}

std::string QuotedProgramPath(const std::string& path) { return "\"" + path + "\""; }
