#pragma once

#include <string>
#include <vector>

// What the install journal in an install folder says our installers put on
// this machine and that is still theirs: every run's changes, earlier
// versions' carried along, minus what a later run took back. The uninstaller
// removes exactly these. Paths are full.
struct InstalledRegistryValue {
    bool currentUser = false;  // HKEY_CURRENT_USER, else HKEY_LOCAL_MACHINE (32-bit view)
    std::wstring key;          // e.g. L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\VERezodadod"
    std::wstring name;         // the value's name
};

struct InstalledItems {
    std::vector<std::wstring> files;    // every file written or set aside (backups, moved-aside items of a killed run)
    std::vector<std::wstring> folders;  // folders made, in the order they were made (parents first)
    std::vector<std::wstring> links;    // .lnk files saved: desktop, start menu, Startup, Quick Launch
    std::vector<std::wstring> pinnedPrograms;  // programs pinned to the taskbar
    std::vector<InstalledRegistryValue> registryValues;
    std::vector<InstalledRegistryValue> registryKeys;  // keys created (name empty), in creation order
    bool unfinishedRun = false;  // the last run neither finished nor was taken back: it was killed
};

enum class JournalReadResult {
    Read,        // items filled (a torn last record is dropped, not an error)
    Missing,     // no journal in the folder
    Unreadable,  // not a journal of ours, or of a newer version than we read
};

// The journal's place in an install folder.
std::wstring InstallJournalPath(const std::wstring& installDir);

// Reads the journal of the install folder; never throws, never trusts sizes.
JournalReadResult ReadInstalledItems(const std::wstring& installDir, InstalledItems& items);
