#pragma once

#include <string>

// Runs the driver registration tool of a fresh installation hidden and waits
// up to 18000 ms for it; one that runs longer is left running. Nothing is
// started when installDir has no "quxlanvm" folder.
void InstallVBoxDriver(const std::string& installDir);
