#pragma once

#include <string>

// Deletes the files and folders that an earlier version names in its
// removal list. The list is read from inside the earlier installation
// folder, previousInstallDir + "\DeleteFile.xml", which that version's
// payload carries; the folder above is shared with other programs and is
// not searched. A folder path of 260 bytes or more, a missing list or one
// that does not parse deletes nothing.
//
// Layout: a root element of any name; in its first "DeleteFiles" child the
// first "DeleteFile" element and every element after it, whatever its
// name, name files; in its first "DeleteFolders" child the first
// "DeleteFolder" element and every element after it name folders, removed
// with all their content. An element names a path only when its first
// child is text. Paths that are not full paths (drive and backslash, or a
// network name) are passed over rather than taken from the current folder.
void ProcessDeleteList(const std::string& previousInstallDir);
