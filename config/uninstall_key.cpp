/*
 * Joins a key name to the uninstall root under HKEY_LOCAL_MACHINE and reads that key's DisplayIcon
 * text, giving an empty string when the key cannot be opened with the shared access mask.
 */
#include "config/uninstall_key.h"

#include "platform/ansi_text.h"
#include "platform/registry_text.h"
#include "platform/unique_reg_key.h"

namespace {
constexpr char kUninstallRoot[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
}  // namespace

std::string UninstallKeyPath(const std::string& keyName) { return kUninstallRoot + keyName; }

std::string ReadUninstallDisplayIcon(const std::string& keyName) {
    UniqueRegKey key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, WidenAnsi(UninstallKeyPath(keyName)).c_str(), 0,
                      kUninstallKeyAccess, key.Receive()) != ERROR_SUCCESS) {
        return std::string();
    }
    return ReadRegistryText(key.Get(), "DisplayIcon");
}
