#pragma once

#include <windows.h>

#include <string>

// The file operations under the extraction layer. Paths are UTF-16 and go
// to the wide Win32 calls as they are, so no name passes through the
// system's code page.

// INVALID_FILE_ATTRIBUTES when nothing is at the path.
DWORD GetPathAttributes(const std::wstring& path);
bool SetPathAttributes(const std::wstring& path, DWORD attributes);

// A file or folder at the path; "file:stream" names an alternate data stream
// of the file, a drive or share root exists when it reads as a folder.
bool PathExists(const std::wstring& path);

// Creates one folder; an existing folder counts as created. On failure the
// thread's last error tells why (ERROR_ALREADY_EXISTS: a file in the way).
bool CreateFolder(const std::wstring& path);

// Creates the folder and every missing parent, the outermost first.
bool CreateFolderWithParents(const std::wstring& path);

// Deletes a file, clearing its read-only attribute first.
bool DeleteFileAt(const std::wstring& path);

// Renames a file or folder within its volume; fails when something is
// already at `to` (the thread's last error then says so).
bool MovePath(const std::wstring& from, const std::wstring& to);

// Deletes a file now or, when Windows refuses (a library that a running
// program still has mapped), when Windows next starts. False when neither
// could be arranged.
bool DeleteFileNowOrAtRestart(const std::wstring& path);
