#pragma once

#include <string>

// Moves a file or folder of the real user profile out of a test's way and
// puts it back when the object goes away, after removing whatever the test
// left at that path.
class ScopedPathAside {
public:
    explicit ScopedPathAside(std::string path);
    ~ScopedPathAside();
    ScopedPathAside(const ScopedPathAside&) = delete;
    ScopedPathAside& operator=(const ScopedPathAside&) = delete;

private:
    std::string path_;
    std::string savedPath_;  // empty when nothing was there
};

// True when a file or folder is at the path.
bool PathExists(const std::string& path);

// The path in UTF-16, converted from the ANSI code page.
std::wstring Wide(const std::string& text);

// True when the UTF-16 path names an existing file.
bool WideFileExists(const std::wstring& path);
