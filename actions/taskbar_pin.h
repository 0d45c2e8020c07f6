#pragma once

#include <string>

// The pinning tool's command line: the quoted tool installDir + "\syspin"
// (Windows adds ".exe"), a space, the quoted program installDir + "\" +
// displayIcon, then " c:5386", the tool's code for the shell's pin command.
std::string PinCommandLine(const std::string& installDir, const std::string& displayIcon);

// The same with " c:5387", the tool's code for the shell's unpin command.
std::string UnpinCommandLine(const std::string& installDir, const std::string& displayIcon);

// Pins the installed product to the taskbar with the pinning tool the
// payload carries, hidden and without waiting; failures are not reported.
void PinToTaskbar(const std::string& installDir, const std::string& displayIcon);
