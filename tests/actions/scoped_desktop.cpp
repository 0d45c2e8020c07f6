/*
 * Redirects the current user's Desktop entry under User Shell Folders for as long as a
 * ScopedDesktopFolder lives. The constructor saves the old value, its type and whether it existed,
 * then writes the new folder. The destructor writes the saved value back with its old type, or
 * deletes the entry if there was none.
 */
#include "tests/actions/scoped_desktop.h"

#include <windows.h>

#include "platform/unique_reg_key.h"

namespace {

constexpr char kUserShellFolders[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";

bool OpenUserShellFolders(REGSAM access, UniqueRegKey& key) {
    return RegOpenKeyExA(HKEY_CURRENT_USER, kUserShellFolders, 0, access, key.Receive()) ==
           ERROR_SUCCESS;
}

}  // namespace

ScopedDesktopFolder::ScopedDesktopFolder(const std::string& folder) {
    UniqueRegKey key;
    if (!OpenUserShellFolders(KEY_QUERY_VALUE | KEY_SET_VALUE, key)) return;
    char value[MAX_PATH * 2] = {};
    // One byte short of the zero-filled buffer, so the text read always ends in a NUL even when
    // the stored value lacks one.
    DWORD size = sizeof value - 1;
    existed_ = RegQueryValueExA(key.Get(), "Desktop", nullptr, &previousType_,
                                reinterpret_cast<BYTE*>(value), &size) == ERROR_SUCCESS;
    previous_ = value;
    RegSetValueExA(key.Get(), "Desktop", 0, REG_EXPAND_SZ,
                   reinterpret_cast<const BYTE*>(folder.c_str()),
                   static_cast<DWORD>(folder.size() + 1));
}

ScopedDesktopFolder::~ScopedDesktopFolder() {
    UniqueRegKey key;
    if (!OpenUserShellFolders(KEY_SET_VALUE, key)) return;
    if (!existed_) {
        RegDeleteValueA(key.Get(), "Desktop");
        return;
    }
    RegSetValueExA(key.Get(), "Desktop", 0, previousType_,
                   reinterpret_cast<const BYTE*>(previous_.c_str()),
                   static_cast<DWORD>(previous_.size() + 1));
}
