#include "tests/stand_ins/call_log_reader.h"

#include <fstream>
#include <sstream>

std::vector<StandInCall> ReadCallLog(const std::string& path) {
    std::vector<StandInCall> calls;
    std::ifstream log(path, std::ios::binary);
    std::string line;
    while (std::getline(log, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream fields(line);
        StandInCall call;
        std::getline(fields, call.program, '\t');
        std::getline(fields, call.commandLine, '\t');
        std::getline(fields, call.folder);
        calls.push_back(call);
    }
    return calls;
}
