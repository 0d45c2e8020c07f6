#pragma once

#include <string>

// What "Apps & features" shows beside the configured values: EstimatedSize
// (DWORD, KiB of the installed files, rounded up), InstallLocation (the
// install folder) and InstallDate (YYYYMMDD, local date). Written into the
// product's existing uninstall key, which WriteUninstallEntry made; nothing
// happens when it is missing. Failures are silent.
void WriteUninstallEntryFacts(const std::string& keyName, const std::string& installDir);

// The KiB EstimatedSize gives for `bytes`: rounded up, at most 0xFFFFFFFF.
unsigned long EstimatedSizeKiB(unsigned long long bytes);
