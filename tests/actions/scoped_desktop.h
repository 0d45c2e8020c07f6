#pragma once

#include <string>

// Points the user's desktop folder at `folder` and back at the earlier
// setting when the object goes away. The Wine prefix's desktop is the
// Linux home folder, which tests keep out of.
class ScopedDesktopFolder {
public:
    explicit ScopedDesktopFolder(const std::string& folder);
    ~ScopedDesktopFolder();
    ScopedDesktopFolder(const ScopedDesktopFolder&) = delete;
    ScopedDesktopFolder& operator=(const ScopedDesktopFolder&) = delete;

private:
    std::string previous_;
    unsigned long previousType_ = 0;
    bool existed_ = false;
};
