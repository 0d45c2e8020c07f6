/*
 * Adds size, location and date values to an uninstall key that already exists. The key is opened
 * only for setting values, so nothing is created when it is missing. The journal notes all three
 * value names before any is written. Then the folder's byte total is turned into KiB, and the
 * folder and today's local date are written as strings.
 */
#include "actions/uninstall_entry_facts.h"

#include <windows.h>

#include <cwchar>

#include "actions/install_journal.h"
#include "config/uninstall_key.h"
#include "platform/ansi_text.h"
#include "platform/folder_totals.h"
#include "platform/unique_reg_key.h"

namespace {

void WriteText(HKEY key, const wchar_t* name, const std::wstring& text) {
    RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

std::wstring TodayAsYyyymmdd() {
    SYSTEMTIME today = {};
    GetLocalTime(&today);
    wchar_t text[16] = {};
    // The fields are zero-padded: month 3 and day 5 give "03" and "05" after the four-digit year.
    std::swprintf(text, sizeof text / sizeof text[0], L"%04u%02u%02u", today.wYear, today.wMonth,
                  today.wDay);
    return text;
}

}  // namespace

unsigned long EstimatedSizeKiB(unsigned long long bytes) {
    // Rounds up: 1025 bytes give (1025 + 1023) / 1024 = 2, and 0 bytes give 0.
    const unsigned long long kib = (bytes + 1023) / 1024;
    return kib > 0xFFFFFFFFull ? 0xFFFFFFFFul : static_cast<unsigned long>(kib);
}

void WriteUninstallEntryFacts(const std::string& keyName, const std::string& installDir,
                              CInstallJournal& journal) {
    if (keyName.empty()) return;
    const std::wstring keyPath = WidenAnsi(UninstallKeyPath(keyName));
    UniqueRegKey key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, KEY_SET_VALUE, key.Receive()) !=
        ERROR_SUCCESS) {
        return;
    }
    for (const wchar_t* name : {L"EstimatedSize", L"InstallLocation", L"InstallDate"}) {
        journal.RegistryValueWriting(false, keyPath, name);
    }
    const std::wstring folder = WidenAnsi(installDir);
    const DWORD size = EstimatedSizeKiB(CountFolder(folder).bytes);
    RegSetValueExW(key.Get(), L"EstimatedSize", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&size),
                   sizeof size);
    WriteText(key.Get(), L"InstallLocation", folder);
    WriteText(key.Get(), L"InstallDate", TodayAsYyyymmdd());
}
