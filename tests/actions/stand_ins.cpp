#include "tests/actions/stand_ins.h"

#include <windows.h>

namespace {
constexpr int kPollIntervalMs = 100;
constexpr int kPollLimitMs = 10000;
}  // namespace

bool CopyStandIn(const std::string& relativePath, const std::string& destination) {
    const std::string source = std::string(QX_STAND_INS_FOLDER) + "\\" + relativePath;
    return CopyFileA(source.c_str(), destination.c_str(), FALSE) != FALSE;
}

std::vector<StandInCall> WaitForCallLog(const std::string& path, std::size_t count) {
    std::vector<StandInCall> calls = ReadCallLog(path);
    // Reads once before any sleep, then at most 100 more times, 100 ms apart.
    for (int waited = 0; calls.size() < count && waited < kPollLimitMs;
         waited += kPollIntervalMs) {
        Sleep(kPollIntervalMs);
        calls = ReadCallLog(path);
    }
    return calls;
}
