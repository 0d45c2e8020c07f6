#pragma once

#include <string>

// The installed programs and rights that decide whether start-up goes on.

// True when the uninstall key `keyName` holds a "DisplayIcon" naming a file
// or folder that exists. Registry failures count as not installed.
bool IsProductInstalled(const std::string& keyName);

// True when the current thread's effective token is a member of the built-in
// Administrators group; any failure gives false.
bool IsUserAdministrator();

// True when a process named "VERezodadod.exe", in any letter case, runs.
bool IsProductRunning();
