#pragma once

#include <string>

#include "result.h"

namespace mkinstaller {

struct Options {
    std::string stub;
    std::string product;
    std::string output;
    std::string sevenZip = "7zz";
    // Empty: the uninstall.exe beside the stub.
    std::string uninstaller;
    // Signing happens when a certificate is given; the key comes with it.
    std::string certificate;
    std::string key;
    std::string programName;
    std::string timestampUrl;
    std::string osslsigncode = "osslsigncode";

    bool signing() const { return !certificate.empty(); }
};

struct CommandLine {
    bool showHelp = false;
    Options options;
};

Result<CommandLine> parseCommandLine(int argc, const char* const* argv);

extern const char kUsage[];

}  // namespace mkinstaller
