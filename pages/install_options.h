#pragma once

#include <string>

// The user's choices, held by the page host and read by the install sequence.
struct InstallOptions {
    std::string installDir;  // no trailing backslash
    int createDesktopShortcut = 1;
    int addQuickLaunch = 1;  // pin to the taskbar
    int autoRun = 1;
    int startPage = 0;  // 1 the welcome page, 2 the custom-install page started the install
};
