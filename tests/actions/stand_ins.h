#pragma once

#include <string>
#include <vector>

#include "tests/stand_ins/call_log_reader.h"

// Copies the stand-in program at `relativePath` under the build's stand-in
// folder (e.g. "quxlanvm\UnReg.exe") to `destination`.
bool CopyStandIn(const std::string& relativePath, const std::string& destination);

// The call log once it holds at least `count` lines, or as it is after ten
// seconds, for programs that are started without being waited for.
std::vector<StandInCall> WaitForCallLog(const std::string& path, std::size_t count);
