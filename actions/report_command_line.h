#pragma once

#include <cstddef>
#include <string>

// The longest command line the report program is started with, in bytes,
// not counting the terminating NUL.
constexpr std::size_t kMaxReportCommandLine = 259;

// The report program's one argument: the part of the version after its last
// "." (the whole version when it has none) followed by "_0", in double
// quotes. "1.1.17.2108" gives "2108_0" with the quotes.
std::string ReportArgument(const std::string& version);

// The report program's command line: its path in double quotes, so that a
// folder with a space cannot make CreateProcess start a shorter program,
// then a space and the report argument. False, with `commandLine` left
// alone, when the line is longer than kMaxReportCommandLine.
bool BuildReportCommandLine(const std::string& programPath, const std::string& version,
                            std::string& commandLine);
