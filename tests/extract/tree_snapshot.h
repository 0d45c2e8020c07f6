#pragma once

#include <windows.h>

#include <map>
#include <ostream>
#include <string>

// One file or folder found below a folder.
struct TreeEntry {
    bool folder = false;
    std::string bytes;    // a file's content
    FILETIME time = {};   // last written
    DWORD attributes = 0;
};

// The same kind, content and attributes, and for files the same time: a
// folder's own time follows whatever is added to it or taken from it.
bool operator==(const TreeEntry& a, const TreeEntry& b);
bool operator!=(const TreeEntry& a, const TreeEntry& b);
std::ostream& operator<<(std::ostream& out, const TreeEntry& entry);

// Everything below `root`, by path relative to it ("folder\\file.txt").
std::map<std::string, TreeEntry> Snapshot(const std::string& root);

// {path relative to `root`: content} of every file below it.
using FileContents = std::map<std::string, std::string>;
FileContents FilesBelow(const std::string& root);

// 1999-12-31 00:00:00 UTC: the time of neither the archives' items nor today.
FILETIME EarlierVersionTime();
// Sets a file's last-write time, so that it tells from what an extraction writes.
void SetLastWriteTime(const std::string& path, const FILETIME& time);
