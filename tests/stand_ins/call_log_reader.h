#pragma once

#include <cstddef>
#include <string>
#include <vector>

// One start of a stand-in program, as its call log line records it.
struct StandInCall {
    std::string program;      // its file name, e.g. "UnReg.exe"
    std::string commandLine;  // as the program received it
    std::string folder;       // its current folder
};

// Every line of the call log in order; a missing log reads as no calls.
std::vector<StandInCall> ReadCallLog(const std::string& path);

// The call log once it holds at least `count` lines, or as it is after ten
// seconds, for programs that are started without being waited for.
std::vector<StandInCall> WaitForCallLog(const std::string& path, std::size_t count);
