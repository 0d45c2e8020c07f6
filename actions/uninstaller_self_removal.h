#pragma once

#include <windows.h>

#include <string>

#include "actions/removal_tally.h"

// Removes the uninstaller's own file in the install folder once the process
// started from it has ended (`starter`, waited for at most `waitMs`; null when
// none runs from it), trying again for a while when something still holds
// it, and then the folders below the install folder that held only it. A file
// that stays is scheduled for removal at the next restart and counted as
// failed.
void RemoveUninstallerItself(const std::wstring& ownFile, const std::wstring& installDir,
                             HANDLE starter, unsigned waitMs, RemovalTally& tally);

// Has Windows remove the file, and then its folder when empty, at the next
// restart. False when that could not be scheduled (no rights).
bool RemoveAtRestart(const std::wstring& file, bool withFolder);
