/*
 * Builds the report program's command line from its quoted path and the build part of the version,
 * and refuses a line over the length limit.
 */
#include "actions/report_command_line.h"

#include <utility>

#include "platform/hidden_process.h"

std::string ReportArgument(const std::string& version) {
    const std::size_t lastDot = version.rfind('.');
    // A version that ends in a dot gives an empty build, so "1." yields "_0" in quotes.
    const std::string build = lastDot == std::string::npos ? version : version.substr(lastDot + 1);
    return "\"" + build + "_0\"";
}

bool BuildReportCommandLine(const std::string& programPath, const std::string& version,
                            std::string& commandLine) {
    std::string line = QuotedProgramPath(programPath) + " " + ReportArgument(version);
    // The size is compared in bytes without the NUL, so a line of exactly 259 bytes still passes.
    if (line.size() > kMaxReportCommandLine) return false;
    commandLine = std::move(line);
    return true;
}
