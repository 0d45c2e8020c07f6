#pragma once

#include <string>

// Whether the packaged VMware Workstation setup must run: yes unless a
// VMware Workstation 14 is installed in a folder without Chinese characters.
// For an installed version 12 in such a folder, vmwareTargetDir is set to
// that folder (as registered, with its trailing backslash) so the new
// version replaces it in place; otherwise vmwareTargetDir is left alone.
bool NeedVMwareInstall(std::string& vmwareTargetDir);

// True when the installed VMware Workstation's version is at least the
// packaged one (e.g. "14.1.2"), compared on their first three dot-separated
// numbers; false when either has fewer than three pieces or none is
// installed.
bool VMwareNeedsUninstall(const std::string& packageVMwareVersion);
