/*
 * Gives the VMware tests registry and folder state of their own. A registry key below
 * HKEY_LOCAL_MACHINE is copied to a backup key and deleted for the test, then rebuilt from that
 * copy when the guard goes. A key that was missing is removed from its first missing ancestor
 * down. All registry calls use the 64-bit view, and folder guards delete only folders that were
 * absent when they were made.
 */
#include "tests/actions/vmware_fixtures.h"

#include <sstream>
#include <stdexcept>
#include <utility>

#include "actions/vmware_logs.h"
#include "actions/vmware_registry.h"
#include "platform/file_utils.h"
#include "platform/unique_reg_key.h"
#include "tests/platform/registry_fixture.h"

namespace {

// Ignored by 32-bit Windows, which has one view only.
constexpr REGSAM kView = KEY_WOW64_64KEY;

bool OpenKey64(const std::string& path, REGSAM access, UniqueRegKey& key) {
    return RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, access | kView, key.Receive()) ==
           ERROR_SUCCESS;
}

void CreateKey64(const std::string& path, UniqueRegKey& key) {
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | kView,
                        nullptr, key.Receive(), nullptr) != ERROR_SUCCESS) {
        throw std::runtime_error("cannot create the key " + path);
    }
}

// A key that cannot be opened is left alone. RegDeleteTreeA with no sub-key name empties the key
// but keeps it, and the inner scope closes that handle before RegDeleteKeyExA removes the now
// empty key.
void DeleteKeyTree64(const std::string& path) {
    {
        UniqueRegKey key;
        if (!OpenKey64(path, KEY_ALL_ACCESS, key)) return;
        RegDeleteTreeA(key.Get(), nullptr);
    }
    RegDeleteKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), kView, 0);
}

void CopyKeyTree64(const std::string& from, const std::string& to) {
    UniqueRegKey source;
    UniqueRegKey target;
    if (!OpenKey64(from, KEY_READ, source)) throw std::runtime_error("cannot open " + from);
    CreateKey64(to, target);
    if (RegCopyTreeA(source.Get(), nullptr, target.Get()) != ERROR_SUCCESS) {
        throw std::runtime_error("cannot copy " + from + " to " + to);
    }
}

// The process id plus a per-call counter keeps backups from parallel test processes, and from
// several guards in one process, apart: for example 1234-1, then 1234-2.
std::string UniqueBackupKey() {
    static int serial = 0;
    std::ostringstream path;
    path << "SOFTWARE\\QuxlanTestBackup\\" << GetCurrentProcessId() << "-" << ++serial;
    return path.str();
}

// The shortest leading part of the path that names a missing key; empty
// when the whole path exists.
std::string FirstMissingKey(const std::string& path) {
    // Each pass checks the prefix up to the next backslash. For SOFTWARE\A\B it checks SOFTWARE,
    // then SOFTWARE\A, then the whole path, since the last find gives npos and substr(0, npos) is
    // the full string.
    std::size_t end = 0;
    do {
        end = path.find('\\', end + 1);
        const std::string prefix = path.substr(0, end);
        if (!RegistryKeyExists(HKEY_LOCAL_MACHINE, prefix, kView)) return prefix;
    } while (end != std::string::npos);
    return std::string();
}

// The path without its last backslash-separated part.
std::string ParentPath(const std::string& path) { return path.substr(0, path.rfind('\\')); }

std::string VMwareLogFolder() {
    std::string folder;
    if (!GetVMwareLogFolder(folder)) throw std::runtime_error("no all-users data folder");
    return folder;
}

}  // namespace

ScopedRegistryKeyBackup::ScopedRegistryKeyBackup(std::string path)
    : path_(std::move(path)), backupPath_(UniqueBackupKey()) {
    firstMissingAncestor_ = FirstMissingKey(path_);
    existed_ = firstMissingAncestor_.empty();
    if (existed_) {
        // The copy comes before the delete. If the copy throws, the constructor fails, no
        // destructor runs, and the real key stays where it was.
        CopyKeyTree64(path_, backupPath_);
        DeleteKeyTree64(path_);
    }
}

ScopedRegistryKeyBackup::~ScopedRegistryKeyBackup() {
    if (existed_) {
        DeleteKeyTree64(path_);
        try {
            CopyKeyTree64(backupPath_, path_);
        } catch (const std::exception&) {
            return;  // the backup stays for a person to restore
        }
        DeleteKeyTree64(backupPath_);
        // This removes the shared backup parent. RegDeleteKeyExA refuses a key that has sub-keys,
        // so the parent stays while another backup still lives under it.
        RegDeleteKeyExA(HKEY_LOCAL_MACHINE, ParentPath(backupPath_).c_str(), kView, 0);
    } else {
        // Deleting from the first missing ancestor removes the key and every parent the test
        // created on the way. If the test created none of them, the open fails and nothing
        // happens.
        DeleteKeyTree64(firstMissingAncestor_);
    }
}

ScopedVMwareRegistry::ScopedVMwareRegistry()
    : appPaths(kVMwareAppPathsKey), product(kVMwareProductKey) {}

void SetRegistryValue64(const std::string& path, const std::string& name, DWORD type,
                        const std::string& bytes) {
    // The registry counts a NUL right behind a string's data; a guard byte
    // there keeps an unterminated string exactly as given.
    const std::string guarded = bytes + '\x01';
    UniqueRegKey key;
    CreateKey64(path, key);
    // The size passed is that of bytes, so the guard byte is never stored. An empty name writes
    // the key's default value.
    if (RegSetValueExA(key.Get(), name.empty() ? nullptr : name.c_str(), 0, type,
                       reinterpret_cast<const BYTE*>(guarded.data()),
                       static_cast<DWORD>(bytes.size())) != ERROR_SUCCESS) {
        throw std::runtime_error("cannot write " + name + " under " + path);
    }
}

void SetRegistryText64(const std::string& path, const std::string& name,
                       const std::string& text) {
    // The copy includes the terminating NUL, so "14" is stored as three bytes.
    SetRegistryValue64(path, name, REG_SZ, std::string(text.c_str(), text.size() + 1));
}

// Members are built in declaration order. parent_ therefore records whether the parent existed
// before aside_ is made, and because it is destroyed after aside_, it removes a created parent
// only after aside_'s destructor has run.
ScopedVMwareLogFolder::ScopedVMwareLogFolder()
    : folder_(VMwareLogFolder()), parent_(ParentPath(folder_)), aside_(folder_) {}

void ScopedVMwareLogFolder::Create() const {
    // Errors here are ignored, since either folder may already exist; the check below decides.
    // Only one level of parent is created.
    CreateDirectoryA(ParentPath(folder_).c_str(), nullptr);
    CreateDirectoryA(folder_.c_str(), nullptr);
    if (!DirectoryExists(folder_)) throw std::runtime_error("cannot create " + folder_);
}

ScopedNewFolder::ScopedNewFolder(std::string path)
    : path_(std::move(path)), existed_(DirectoryExists(path_)) {}

ScopedNewFolder::~ScopedNewFolder() {
    if (!existed_) DeleteDirectoryTree(path_, true);
}
