#pragma once

#include <string>

// VMware's setup log folder: the all-users application-data folder +
// "\VMware\logs". False when the application-data folder cannot be found.
bool GetVMwareLogFolder(std::string& folder);

// Empties the VMware log folder, keeping the folder, so that a later check
// sees only the logs of the setup run that follows.
void ClearVMwareLogs();

// False when a log whose full path contains "Failed" was created less than
// 120 seconds ago; true otherwise, also without a log folder.
bool CheckVMwareInstallLog();
