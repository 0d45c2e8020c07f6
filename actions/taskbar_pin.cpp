/*
 * Builds the pinning tool's pin and unpin command lines, and starts the pin line hidden.
 */
#include "actions/taskbar_pin.h"

#include <windows.h>

#include "platform/hidden_process.h"

std::string PinCommandLine(const std::string& installDir, const std::string& displayIcon) {
    // The two lines differ only in their final code.
    return QuotedProgramPath(installDir + "\\syspin") + " " +
           QuotedProgramPath(installDir + "\\" + displayIcon) + " c:5386";
}

std::string UnpinCommandLine(const std::string& installDir, const std::string& displayIcon) {
    return QuotedProgramPath(installDir + "\\syspin") + " " +
           QuotedProgramPath(installDir + "\\" + displayIcon) + " c:5387";
}

void PinToTaskbar(const std::string& installDir, const std::string& displayIcon) {
    const std::string commandLine = PinCommandLine(installDir, displayIcon);
    const std::string debugLine = "锁定任务栏或从任务栏解锁命令为:" + commandLine + "\n";
    OutputDebugStringA(debugLine.c_str());
    // WinExec starts the tool hidden and returns without waiting, and its result is not checked.
    WinExec(commandLine.c_str(), SW_HIDE);
}
