#pragma once

#include <string>

// The Windows path of a built stand-in program, e.g. "quxlanvm\\Reg.exe" or
// "VMware14.exe", reached through Wine's Z: drive.
std::string StandInPath(const std::string& relativePath);
