#pragma once

#include <string>

// Appends one line for the running program to the call log: its own file
// name, its command line and its current folder, separated by tabs, ending
// in CR LF. The log is the file named by QX_CALL_LOG, or
// <all-users application data>\QuxlanSample\calls.log when that is unset.
// False when the line could not be written.
bool AppendCallLog();

// The environment variable as a number of milliseconds; 0 when unset or not
// a number.
unsigned long EnvironmentMilliseconds(const char* name);

// The environment variable's value; empty when unset.
std::string EnvironmentText(const char* name);

// The all-users application data folder ("C:\ProgramData"); empty when the
// shell cannot name it.
std::string CommonAppDataFolder();
