#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "actions/installed_items.h"
#include "actions/removal_tally.h"

// Everything one uninstall needs to know.
struct UninstallJob {
    std::wstring installDir;
    std::string displayName;       // QUXLAN_INFO DisplayName
    std::string uninstallKeyName;  // QUXLAN_INFO RegeditKeyName
    // The uninstaller in the install folder, which the starting process runs
    // from: it goes last, after that process has ended.
    std::wstring ownFile;
    InstalledItems items;
};

// Told the whole percent, 0..100, each time it changes.
using PercentReport = std::function<void(int percent)>;
// Told what the removal came to before the uninstaller's own file goes: the
// starting process passes it on and ends. Returns that process's handle to
// wait for, or null.
using HandOver = std::function<HANDLE(const RemovalTally& tally)>;

// The removal steps in their order: the taskbar pins, the links, the
// driver-removal tool (bounded wait), the files, the folders (only empty ones),
// the registry values, keys and the uninstall key, the journal; then the
// hand-over and the uninstaller itself with the install folder. Files in
// the install folder that could not be removed, and the folders holding
// them, are scheduled for removal at the next restart. The product must not
// run any more.
RemovalTally RunUninstallSteps(const UninstallJob& job, const PercentReport& percent,
                               const HandOver& handOver);
