#pragma once

#include <string>

// Removal of what an earlier installation left outside its folder. Folders
// the shell cannot name are left alone rather than guessed at.

// Deletes name + ".exe.lnk" from the user's desktop folder, or, when that
// fails, name + ".lnk".
void RemoveDesktopLink(const std::string& name);

// Removes the "VERezodadod" folder, with all its content, from the user's
// and then from the all-users start-menu programs folder.
void RemoveStartMenuFolders();

// Deletes name + ".lnk" from the Quick Launch folder.
void RemoveQuickLaunchShortcut(const std::string& name);

// Unpins the earlier product (previousInstallDir + "\" + displayIcon) from
// the taskbar through a Quick Launch link named `name`, and deletes that
// link before and after.
void UnpinPreviousLink(const std::string& previousInstallDir, const std::string& displayIcon,
                       const std::string& name);

// Deletes the Startup-folder link of every autorun program.
void RemoveAutoRunLinks();
