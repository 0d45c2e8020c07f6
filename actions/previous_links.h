#pragma once

#include <string>

class CInstallJournal;

// Removal of what an earlier installation left outside its folder. Folders
// the shell cannot name are left alone rather than guessed at. What goes is
// set aside through the run's journal, so that a failed install can put it
// back.

// Takes name + ".exe.lnk" from the user's desktop folder, or, when that
// fails, name + ".lnk".
void RemoveDesktopLink(const std::string& name, CInstallJournal& journal);

// Takes the "VERezodadod" folder, with all its content, from the user's
// and then from the all-users start-menu programs folder.
void RemoveStartMenuFolders(CInstallJournal& journal);

// Deletes name + ".lnk" from the Quick Launch folder.
void RemoveQuickLaunchShortcut(const std::string& name);

// Unpins the earlier product (previousInstallDir + "\" + displayIcon) from
// the taskbar through a Quick Launch link named `name`, which is taken away
// before and deleted after. `wasPinned`: the earlier version's journal, when
// it has one, says it pinned the product; the journal then notes the pin
// command that puts it back.
void UnpinPreviousLink(const std::string& previousInstallDir, const std::string& displayIcon,
                       const std::string& name, bool wasPinned, CInstallJournal& journal);

// Takes the Startup-folder link of every autorun program away.
void RemoveAutoRunLinks(CInstallJournal& journal);
