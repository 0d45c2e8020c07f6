#pragma once

#include <string>
#include <vector>

// Folder and file operations shared by the whole installer. Paths are
// ANSI (code page 936) texts; folders are joined with "\".

// True when a search for the path itself finds a folder. A drive root and a
// path ending in "\" read as not existing; wildcards test the first match.
bool DirectoryExists(const std::string& path);

// Deletes folder + "\" + name; failure is not reported.
void DeleteFileInFolder(const std::string& folder, const std::string& name);

// Deletes everything below the folder, read-only files included, and the
// folder itself when removeRoot is set. False only when the path is empty or
// the folder cannot be searched; other failures are passed over.
bool DeleteDirectoryTree(const std::string& folder, bool removeRoot);

// True when the file opens for reading; folders give false.
bool IsFileReadable(const std::string& path);

// Appends folder + "\" + name for every file below the folder, depth first,
// in the platform's enumeration order; folders that link elsewhere are not
// entered. `folder` has no trailing "\".
void ListFilesRecursive(const std::string& folder, std::vector<std::string>& files);
