#pragma once

#include <string>

// Where the packaged VMware Workstation goes unless an earlier one is
// replaced in place; as VMware registers it, with the trailing backslash.
constexpr char kVMwareDefaultFolder[] = "C:\\Program Files (x86)\\VMware\\VMware Workstation\\";

// The path with every part that holds a blank wrapped in double quotes, so a
// batch file line can start a program below it:
// C:\Program Files (x86)\VERezodadod gives C:\"Program Files (x86)"\VERezodadod.
// A part holding "&" or "^" is quoted as well, or cmd would cut or change
// the line there: C:\R&D\Q gives C:\"R&D"\Q.
std::string QuoteSpacedPathParts(const std::string& path);

// Silently uninstalls the installed VMware Workstation through its product code.
std::string VMwareUninstallCommand(const std::string& productCode);

// Runs the setup below quotedInstallDir silently into kVMwareDefaultFolder.
std::string VMwareDefaultSetupCommand(const std::string& quotedInstallDir);

// Runs the setup below quotedInstallDir silently into vmwareTargetDir. A
// trailing backslash is dropped there, since before the closing quote it
// would escape it.
std::string VMwareTargetSetupCommand(const std::string& quotedInstallDir,
                                     const std::string& vmwareTargetDir);
