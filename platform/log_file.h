#pragma once

#include <string>

#include "platform/critical_section.h"
#include "platform/unique_handle.h"

// A log of one run: UTF-8 with a byte-order mark, so that Notepad shows
// Chinese texts, one line per call with the local time in front. Each line
// is written through at once, since the installer ends by terminating
// itself. Lines may come from any thread.
class CLogFile {
public:
    CLogFile() = default;
    CLogFile(const CLogFile&) = delete;
    CLogFile& operator=(const CLogFile&) = delete;

    // Creates or empties the file; false when it cannot be written.
    bool Open(const std::wstring& path);
    bool IsOpen() const { return file_.Valid(); }
    void Write(const std::wstring& line);

private:
    CriticalSection lock_;
    UniqueHandle file_;
};
