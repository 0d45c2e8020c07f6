#include "actions/vmware_commands.h"

#include <vector>

#include "actions/vmware_files.h"
#include "platform/text_utils.h"

namespace {

constexpr char kSilentSwitches[] = " /s /pass /v/qn REBOOT=Suppress EULAS_AGREED=1 INSTALLDIR=";
constexpr char kAllFeatures[] = " ADDLOCAL=ALL";

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// A blank ends a word of the command line; "&" separates commands and "^"
// escapes the next character for cmd, which runs the batch file. The other
// operators of cmd cannot stand in a file name.
bool NeedsQuotes(const std::string& part) { return part.find_first_of(" &^") != std::string::npos; }

std::string WithoutTrailingBackslash(const std::string& folder) {
    if (!folder.empty() && folder.back() == '\\') return folder.substr(0, folder.size() - 1);
    return folder;
}

}  // namespace

std::string QuoteSpacedPathParts(const std::string& path) {
    std::string quoted;
    for (const std::string& part : SplitString(path, "\\")) {
        quoted += NeedsQuotes(part) ? Quoted(part) : part;
        quoted += '\\';
    }
    quoted.pop_back();
    return quoted;
}

std::string VMwareUninstallCommand(const std::string& productCode) {
    return "msiexec /uninstall " + productCode + " /quiet /norestart";
}

std::string VMwareDefaultSetupCommand(const std::string& quotedInstallDir) {
    return VMwareTargetSetupCommand(quotedInstallDir, kVMwareDefaultFolder);
}

std::string VMwareTargetSetupCommand(const std::string& quotedInstallDir,
                                     const std::string& vmwareTargetDir) {
    return quotedInstallDir + "\\" + kVMwareSetupProgram + kSilentSwitches +
           Quoted(WithoutTrailingBackslash(vmwareTargetDir)) + kAllFeatures;
}
