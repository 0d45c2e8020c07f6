#pragma once

#include <string>

// Where the uninstaller may remove what the journal names. The journal lies
// in the install folder, which need not be one only administrators may
// change: an elevated uninstaller must not become a way to delete anything
// anywhere, so each path is checked before it is touched.

// True when `path` lies below `folder`, or is `folder` itself when
// `folderItself` is set, compared in full and normalised form ("..", "/",
// letter case), and no folder on the way down from `folder` is a link
// (junction, symbolic link) that could lead elsewhere.
bool LiesInsideFolder(const std::wstring& path, const std::wstring& folder,
                      bool folderItself = false);

// True when `path` is a ".lnk" file right in one of the places our links go:
// the desktop, the start menu's programs folder or its "VERezodadod" folder,
// the Startup folder or Quick Launch, the user's or all users'; or such a
// link set aside by an installer (see IsSetAside).
bool IsOurLinkPlace(const std::wstring& path);

// True when the name ends the way our installers name what they set aside
// until their run is done: ".<number>.qxold". A run that was killed leaves
// them behind; they are wholly ours.
bool IsSetAside(const std::wstring& path);

// True when `path` is the start menu's "VERezodadod" folder, the user's or
// all users', set aside by an installer.
bool IsOurStartMenuFolderSetAside(const std::wstring& path);
