/*
 * Starts a program from a code page 936 command line with its window hidden. The process and
 * thread handles go to the caller's StartedProcess.
 */
#include "platform/hidden_process.h"

#include <windows.h>

#include <vector>

#include "platform/ansi_text.h"

bool StartHiddenProcess(const std::string& commandLine, StartedProcess& started) {
    STARTUPINFOW startup;
    // Starts from the installer's own start-up information, so its standard handles are passed on.
    GetStartupInfoW(&startup);
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES;
    startup.wShowWindow = SW_HIDE;
    // CreateProcess may write into the command line, so it gets its own copy.
    const std::wstring wide = WidenAnsi(commandLine);
    std::vector<wchar_t> line(wide.begin(), wide.end());
    line.push_back(L'\0');
    PROCESS_INFORMATION information;
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &information)) {
        return false;
    }
    // Both handles returned by CreateProcessW are handed to `started`.
    started.process.Reset(information.hProcess);
    started.thread.Reset(information.hThread);
    return true;
}

// C:\Program Files\a.exe becomes the same text between two double quotes.
std::string QuotedProgramPath(const std::string& path) { return "\"" + path + "\""; }
