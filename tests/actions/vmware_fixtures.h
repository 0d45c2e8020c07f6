#pragma once

#include <windows.h>

#include <string>

#include "tests/actions/path_aside.h"

// Test state for the VMware step: the real registry keys and log folder of
// the Wine prefix, moved aside for the test and put back afterwards.

// Moves a key below HKEY_LOCAL_MACHINE (64-bit view), with its values and
// sub-keys, to a backup place, so the test starts without it; the
// destructor deletes whatever the test left there and moves the original
// back. Parent keys the test created on the way are removed.
class ScopedRegistryKeyBackup {
public:
    explicit ScopedRegistryKeyBackup(std::string path);
    ~ScopedRegistryKeyBackup();
    ScopedRegistryKeyBackup(const ScopedRegistryKeyBackup&) = delete;
    ScopedRegistryKeyBackup& operator=(const ScopedRegistryKeyBackup&) = delete;

private:
    std::string path_;
    std::string backupPath_;
    bool existed_ = false;
    std::string firstMissingAncestor_;  // empty when every parent existed
};

// Both keys that tell whether and where VMware Workstation is installed.
struct ScopedVMwareRegistry {
    ScopedVMwareRegistry();
    ScopedRegistryKeyBackup appPaths;
    ScopedRegistryKeyBackup product;
};

// Writes a value into a key below HKEY_LOCAL_MACHINE (64-bit view), creating
// the key; `bytes` are stored exactly, with no NUL added behind a string.
void SetRegistryValue64(const std::string& path, const std::string& name, DWORD type,
                        const std::string& bytes);
void SetRegistryText64(const std::string& path, const std::string& name,
                       const std::string& text);

// Removes a folder, with everything in it, at the end of the test unless it
// existed before.
class ScopedNewFolder {
public:
    explicit ScopedNewFolder(std::string path);
    ~ScopedNewFolder();
    ScopedNewFolder(const ScopedNewFolder&) = delete;
    ScopedNewFolder& operator=(const ScopedNewFolder&) = delete;

private:
    std::string path_;
    bool existed_;
};

// Moves VMware's real log folder aside so the test starts without one and
// puts it back afterwards; the folders the test created go.
class ScopedVMwareLogFolder {
public:
    ScopedVMwareLogFolder();
    ScopedVMwareLogFolder(const ScopedVMwareLogFolder&) = delete;
    ScopedVMwareLogFolder& operator=(const ScopedVMwareLogFolder&) = delete;

    const std::string& Path() const { return folder_; }
    // Creates the log folder (and its parent) when missing.
    void Create() const;

private:
    std::string folder_;
    ScopedNewFolder parent_;
    ScopedPathAside aside_;
};

