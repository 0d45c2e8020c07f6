/*
 * Builds uninstall key paths below HKEY_LOCAL_MACHINE and reads a product's DisplayIcon text back
 * from one; any value that cannot be read as such text gives an empty string.
 */
#include "actions/uninstall_key.h"

#include "actions/unique_reg_key.h"

namespace {
constexpr char kUninstallRoot[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
constexpr DWORD kDisplayIconSize = 1024;
}  // namespace

std::string UninstallKeyPath(const std::string& keyName) { return kUninstallRoot + keyName; }

std::string ReadUninstallDisplayIcon(const std::string& keyName) {
    UniqueRegKey key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, UninstallKeyPath(keyName).c_str(), 0,
                      kUninstallKeyAccess, key.Receive()) != ERROR_SUCCESS) {
        return std::string();
    }
    char text[kDisplayIconSize] = {};
    DWORD type = REG_NONE;
    DWORD size = sizeof text;
    // A value longer than the 1024-byte buffer fails the query, so it also gives an empty string.
    if (RegQueryValueExA(key.Get(), "DisplayIcon", nullptr, &type,
                         reinterpret_cast<BYTE*>(text), &size) != ERROR_SUCCESS) {
        return std::string();
    }
    if (type != REG_SZ && type != REG_EXPAND_SZ) return std::string();
    // Only data that ends in its NUL is returned, so the copy into std::string stops inside the
    // buffer.
    if (size == 0 || text[size - 1] != '\0') return std::string();
    return text;
}
