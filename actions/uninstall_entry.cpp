#include "actions/uninstall_entry.h"

#include <windows.h>

#include <cstdlib>
#include <vector>

#include "config/ini_info_manager.h"
#include "config/uninstall_key.h"
#include "platform/ansi_text.h"
#include "platform/unique_reg_key.h"

namespace {

// The value's leading base-10 integer kept to 32 bits, so -1 gives 0xFFFFFFFF.
DWORD LeadingInteger(const std::string& value) {
    return static_cast<DWORD>(std::strtoll(value.c_str(), nullptr, 10));
}

void WriteDword(HKEY key, const std::string& name, DWORD data) {
    RegSetValueExW(key, WidenAnsi(name).c_str(), 0, REG_DWORD,
                   reinterpret_cast<const BYTE*>(&data), sizeof data);
}

void WriteText(HKEY key, const std::string& name, const std::string& text) {
    // Widened from code page 936 here, not by the system's code page.
    const std::wstring wide = WidenAnsi(text);
    RegSetValueExW(key, WidenAnsi(name).c_str(), 0, REG_SZ,
                   reinterpret_cast<const BYTE*>(wide.c_str()),
                   static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t)));
}

}  // namespace

void WriteUninstallEntry(const std::string& keyName, const std::string& installDir,
                         std::string& displayNameCopy) {
    if (keyName.empty()) return;
    UniqueRegKey key;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, WidenAnsi(UninstallKeyPath(keyName)).c_str(), 0,
                        nullptr, REG_OPTION_NON_VOLATILE, kUninstallKeyAccess, nullptr,
                        key.Receive(), nullptr) != ERROR_SUCCESS) {
        return;
    }
    std::vector<const CIniInfoData*> entries;
    CIniInfoManager::Instance().GetSectionEntries("QUXLAN_INFO", entries);
    for (const CIniInfoData* entry : entries) {
        if (entry->key == "RegeditKeyName") continue;
        if (entry->key == "DisplayName") displayNameCopy = entry->value;
        // The paths are texts even when the configured file name is a number.
        if (entry->key == "DisplayIcon") {
            WriteText(key.Get(), entry->key, installDir + "\\" + entry->value);
        } else if (entry->key == "UninstallString") {
            const std::string quoted = "\"" + installDir + "\\" + entry->value + "\"";
            WriteText(key.Get(), entry->key, quoted);
            // What administrators' tools run to uninstall without a window.
            WriteText(key.Get(), "QuietUninstallString", quoted + " /S");
        } else if (entry->isNumber) {
            WriteDword(key.Get(), entry->key, LeadingInteger(entry->value));
        } else {
            WriteText(key.Get(), entry->key, entry->value);
        }
    }
}
