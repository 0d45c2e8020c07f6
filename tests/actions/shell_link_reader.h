#pragma once

#include <string>

// What a saved shell link holds, read back through IShellLinkA.
struct ShellLinkContent {
    bool loaded = false;
    std::string target;
    std::string description;
    // From the file's header: Wine's link object reads every show command
    // but 3 and 7 back as 1, as the link format allows, so GetShowCmd cannot
    // tell what was saved.
    int showCommand = 0;
};

// Loads the link file at `path` (UTF-16, so the test names the file without
// the code under test's conversion).
ShellLinkContent ReadShellLink(const std::wstring& path);
