#pragma once

#include <string>

#include "result.h"

namespace mkinstaller {

struct Options {
    std::string stub;
    std::string product;
    std::string output;
    std::string sevenZip = "7zz";
};

struct CommandLine {
    bool showHelp = false;
    Options options;
};

Result<CommandLine> parseCommandLine(int argc, const char* const* argv);

extern const char kUsage[];

}  // namespace mkinstaller
