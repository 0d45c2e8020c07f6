#pragma once

#include <string>

class CInstallJournal;

// What "Apps & features" shows beside the configured values: EstimatedSize
// (DWORD, KiB of the installed files, rounded up), InstallLocation (the
// install folder) and InstallDate (YYYYMMDD, local date). Written into the
// product's existing uninstall key, which WriteUninstallEntry made; nothing
// happens when it is missing. Failures are silent. Each value with its
// earlier content is noted in `journal` first.
void WriteUninstallEntryFacts(const std::string& keyName, const std::string& installDir,
                              CInstallJournal& journal);

// The KiB EstimatedSize gives for `bytes`: rounded up, at most 0xFFFFFFFF.
unsigned long EstimatedSizeKiB(unsigned long long bytes);
