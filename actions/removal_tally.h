#pragma once

#include <functional>
#include <string>
#include <vector>

// What an uninstall step did with the items it was given.
struct RemovalTally {
    int removed = 0;
    // Kept on purpose: a folder that still holds the user's files, a path
    // outside the places the uninstaller may touch.
    int kept = 0;
    // Meant to go but still there: in use, no rights.
    std::vector<std::wstring> failed;
};

// Told after each item, whatever became of it: the progress moves on.
using ItemDone = std::function<void()>;
