/*
 * Writes the product's uninstall entry under HKLM from the QUXLAN_INFO configuration section. It
 * notes in the journal the key when this call creates it, and each value before that value is
 * written. EntryKey bundles the open key, its path and the journal, so WriteDword and WriteText
 * each note first and then write. The loop decides for each entry whether it becomes a path, a
 * number or plain text.
 */
#include "actions/uninstall_entry.h"

#include <windows.h>

#include <cstdlib>
#include <vector>

#include "actions/install_journal.h"
#include "config/ini_info_manager.h"
#include "config/uninstall_key.h"
#include "platform/ansi_text.h"
#include "platform/unique_reg_key.h"

namespace {

// The value's leading base-10 integer kept to 32 bits, so -1 gives 0xFFFFFFFF.
DWORD LeadingInteger(const std::string& value) {
    // strtoll reads up to the first non-digit and gives 0 when there are no digits, so "30abc"
    // gives 30 and "" gives 0.
    return static_cast<DWORD>(std::strtoll(value.c_str(), nullptr, 10));
}

// The entry's key while it is written, and where each write is noted first.
struct EntryKey {
    HKEY key;
    std::wstring path;
    CInstallJournal& journal;
};

void WriteDword(const EntryKey& entry, const std::string& name, DWORD data) {
    const std::wstring wideName = WidenAnsi(name);
    // The value is noted before the write, so it is in the journal even when the write then fails.
    entry.journal.RegistryValueWriting(false, entry.path, wideName);
    RegSetValueExW(entry.key, wideName.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data),
                   sizeof data);
}

void WriteText(const EntryKey& entry, const std::string& name, const std::string& text) {
    // Widened from code page 936 here, not by the system's code page.
    const std::wstring wide = WidenAnsi(text);
    const std::wstring wideName = WidenAnsi(name);
    entry.journal.RegistryValueWriting(false, entry.path, wideName);
    RegSetValueExW(entry.key, wideName.c_str(), 0, REG_SZ,
                   reinterpret_cast<const BYTE*>(wide.c_str()),
                   static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t)));
}

}  // namespace

void WriteUninstallEntry(const std::string& keyName, const std::string& installDir,
                         std::string& displayNameCopy, CInstallJournal& journal) {
    // With no key name, no entry is written at all.
    if (keyName.empty()) return;
    const std::wstring keyPath = WidenAnsi(UninstallKeyPath(keyName));
    UniqueRegKey key;
    DWORD disposition = 0;
    // When the key cannot be created or opened, the entry is left unwritten and the failure is not
    // reported.
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        kUninstallKeyAccess, nullptr, key.Receive(), &disposition) != ERROR_SUCCESS) {
        return;
    }
    // Only a newly created key is noted as created; an existing key is reused, and only its values
    // are noted.
    if (disposition == REG_CREATED_NEW_KEY) {
        journal.Append(JournalRecordKind::RegistryKeyCreated, {keyPath});
    }
    const EntryKey target{key.Get(), keyPath, journal};
    std::vector<const CIniInfoData*> entries;
    CIniInfoManager::Instance().GetSectionEntries("QUXLAN_INFO", entries);
    for (const CIniInfoData* entry : entries) {
        // RegeditKeyName is skipped and is never written as a value.
        if (entry->key == "RegeditKeyName") continue;
        // displayNameCopy changes only when the section has a DisplayName; otherwise it keeps what
        // the caller passed in.
        if (entry->key == "DisplayName") displayNameCopy = entry->value;
        // The paths are texts even when the configured file name is a number.
        if (entry->key == "DisplayIcon") {
            WriteText(target, entry->key, installDir + "\\" + entry->value);
        } else if (entry->key == "UninstallString") {
            WriteText(target, entry->key, "\"" + installDir + "\\" + entry->value + "\"");
        } else if (entry->isNumber) {
            WriteDword(target, entry->key, LeadingInteger(entry->value));
        } else {
            WriteText(target, entry->key, entry->value);
        }
    }
}
