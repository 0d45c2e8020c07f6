#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/actions/path_aside.h"
#include "tests/actions/scoped_desktop.h"
#include "tests/support/test_support.h"

// The user's link folders, empty for one test and as they were afterwards:
// the desktop points at a fresh folder; the Quick Launch and Startup folders
// and the product's folders in the user's and the all-users start menu are
// set aside, and the first two made again empty.
class ScopedUserShellFolders {
    // First, as the paths below are read with the desktop already moved.
    TempFolder desktopFolder_;
    ScopedDesktopFolder redirect_;

public:
    ScopedUserShellFolders();

    const std::string desktop;
    const std::string quickLaunch;
    const std::string startup;
    const std::string userProductMenu;    // the user's Programs\VERezodadod
    const std::string commonProductMenu;  // the all-users Programs\VERezodadod

private:
    std::vector<std::unique_ptr<ScopedPathAside>> aside_;
};
