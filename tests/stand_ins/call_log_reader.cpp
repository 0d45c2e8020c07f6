/*
 * Reads back the call log that AppendCallLog writes, one StandInCall per line, and polls the log
 * until it holds a given number of lines.
 */
#include "tests/stand_ins/call_log_reader.h"

#include <windows.h>

#include <fstream>
#include <sstream>

namespace {
constexpr int kPollIntervalMs = 100;
constexpr int kPollLimitMs = 10000;
}  // namespace

std::vector<StandInCall> ReadCallLog(const std::string& path) {
    std::vector<StandInCall> calls;
    std::ifstream log(path, std::ios::binary);
    std::string line;
    while (std::getline(log, line)) {
        // Binary mode keeps the CR of each CR LF, so it is removed before the fields are split.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream fields(line);
        StandInCall call;
        std::getline(fields, call.program, '\t');
        std::getline(fields, call.commandLine, '\t');
        // The folder takes the rest of the line after the second tab.
        std::getline(fields, call.folder);
        calls.push_back(call);
    }
    return calls;
}

std::vector<StandInCall> WaitForCallLog(const std::string& path, std::size_t count) {
    std::vector<StandInCall> calls = ReadCallLog(path);
    // Rereads every 100 ms for up to 10 s and returns the last read, which may still hold fewer
    // than count calls.
    for (int waited = 0; calls.size() < count && waited < kPollLimitMs;
         waited += kPollIntervalMs) {
        Sleep(kPollIntervalMs);
        calls = ReadCallLog(path);
    }
    return calls;
}
