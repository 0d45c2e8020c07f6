#pragma once

#include <string>

// The driver registration tool's command line: the quoted path of
// installDir\quxlanvm\Reg.exe, no arguments.
std::string VBoxDriverCommandLine(const std::string& installDir);

// Runs the driver registration tool of a fresh installation hidden and waits
// up to 18000 ms for it; one that runs longer is left running. Nothing is
// started when installDir has no "quxlanvm" folder.
void InstallVBoxDriver(const std::string& installDir);
