#pragma once

#include <string>

// The Windows path of a built stand-in program, e.g. "quxlanvm\\Reg.exe" or
// "VMware14.exe", reached through Wine's Z: drive.
std::string StandInPath(const std::string& relativePath);

// Copies that stand-in program to `destination`, replacing a file there.
bool CopyStandIn(const std::string& relativePath, const std::string& destination);
