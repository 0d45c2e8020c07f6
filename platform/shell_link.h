#pragma once

#include <string>

// Where CreateShellLink puts a link.
constexpr int kDesktopLink = 1;      // the user's desktop
constexpr int kQuickLaunchLink = 2;  // the Quick Launch folder, then pinned or unpinned
constexpr int kStartMenuLink = 3;    // the product's folder in the start menu, created as needed

// Saves folder + "//" + name + ".lnk" pointing at `target` (show command
// SW_SHOW, empty description). A Quick Launch link is then handed to the
// shell's "TaskbarUnpin" verb when `unpin` is set, "TaskbarPin" otherwise,
// saved or not. True when the link file was saved; false without touching
// anything when the kind is unknown or its folder cannot be found.
bool CreateShellLink(int kind, const std::string& target, const std::string& name, bool unpin);

// The file CreateShellLink saves for this kind and name; empty when the kind
// is unknown or its folder cannot be found. Makes no folder.
std::string ShellLinkPath(int kind, const std::string& name);

// Saves a shell link at `linkPath` pointing at `target`, with the same
// content as CreateShellLink's. The caller initialises COM on this thread.
bool SaveShellLink(const std::string& linkPath, const std::string& target);
