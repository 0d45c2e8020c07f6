/*
 * Removes the registry entries an installation wrote, within a fixed scope, and counts what
 * happened in a RemovalTally. RegistryScope is built once from the uninstall key name and the
 * compatibility Persisted key. Values are removed first, then keys in reverse order, each only
 * when empty, and last the whole uninstall key tree under HKLM. The done callback is told after
 * every value and key whatever became of it, so progress moves on even for kept entries.
 */
#include "actions/registry_cleanup.h"

#include <windows.h>

#include "actions/compatibility_flag.h"
#include "config/uninstall_key.h"
#include "platform/ansi_text.h"
#include "platform/unique_reg_key.h"

namespace {

// The comparison is ordinal and ignores case, with no locale rules, so "Software" and "SOFTWARE"
// match.
bool SameText(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

// A key is below the root only when a backslash follows the root part: with root "A\B", "A\B\C"
// passes but "A\BC" does not.
bool IsKeyOrBelow(const std::wstring& key, const std::wstring& root) {
    if (SameText(key, root)) return true;
    return key.size() > root.size() && key[root.size()] == L'\\' &&
           SameText(key.substr(0, root.size()), root);
}

class RegistryScope {
public:
    // An empty uninstall key name leaves uninstallKey_ empty, and then no HKLM entry is allowed.
    explicit RegistryScope(const std::string& uninstallKeyName)
        : uninstallKey_(uninstallKeyName.empty() ? std::wstring()
                                                 : WidenAnsi(UninstallKeyPath(uninstallKeyName))),
          persistedKey_(CompatibilityPersistedKey()) {}

    bool Allows(const InstalledRegistryValue& entry) const {
        // An HKCU entry must be exactly the Persisted key, not a sub-key of it; an HKLM entry must
        // be the uninstall key itself or lie below it.
        if (entry.currentUser) return SameText(entry.key, persistedKey_);
        return !uninstallKey_.empty() && IsKeyOrBelow(entry.key, uninstallKey_);
    }

private:
    std::wstring uninstallKey_;
    std::wstring persistedKey_;
};

HKEY RootOf(const InstalledRegistryValue& entry) {
    return entry.currentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
}

// A value or key that is already missing counts as removed.
bool Gone(LSTATUS status) { return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND; }

bool RemoveValue(const InstalledRegistryValue& entry) {
    UniqueRegKey key;
    const LSTATUS opened =
        RegOpenKeyExW(RootOf(entry), entry.key.c_str(), 0, KEY_SET_VALUE, key.Receive());
    // A missing key means its value is gone too.
    if (opened == ERROR_FILE_NOT_FOUND) return true;
    if (opened != ERROR_SUCCESS) return false;
    return Gone(RegDeleteValueW(key.Get(), entry.name.c_str()));
}

// An empty key goes; one that holds values or sub-keys is someone else's now.
bool RemoveKeyIfEmpty(const InstalledRegistryValue& entry, bool& kept) {
    // kept is reset first, so a failure to open or query the key is reported as failed, not as
    // kept.
    kept = false;
    UniqueRegKey key;
    const LSTATUS opened =
        RegOpenKeyExW(RootOf(entry), entry.key.c_str(), 0, KEY_READ, key.Receive());
    if (opened == ERROR_FILE_NOT_FOUND) return true;
    if (opened != ERROR_SUCCESS) return false;
    DWORD subKeys = 0;
    DWORD values = 0;
    if (RegQueryInfoKeyW(key.Get(), nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr,
                         &values, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
        return false;
    }
    // A key that still has content returns true with kept set, and the caller then counts it as
    // kept rather than removed.
    if (subKeys != 0 || values != 0) {
        kept = true;
        return true;
    }
    return Gone(RegDeleteKeyW(RootOf(entry), entry.key.c_str()));
}

void Count(bool done, const InstalledRegistryValue& entry, RemovalTally& tally) {
    if (done) {
        ++tally.removed;
    } else {
        // A failed entry is named "HKCU\key\name" or "HKLM\key\name"; an entry with an empty name
        // gets no trailing part.
        tally.failed.push_back((entry.currentUser ? L"HKCU\\" : L"HKLM\\") + entry.key +
                               (entry.name.empty() ? L"" : L"\\" + entry.name));
    }
}

}  // namespace

void RemoveInstalledRegistryEntries(const std::vector<InstalledRegistryValue>& values,
                                    const std::vector<InstalledRegistryValue>& keys,
                                    const std::string& uninstallKeyName, RemovalTally& tally,
                                    const ItemDone& done) {
    const RegistryScope scope(uninstallKeyName);
    for (const InstalledRegistryValue& value : values) {
        if (scope.Allows(value)) {
            Count(RemoveValue(value), value, tally);
        } else {
            ++tally.kept;
        }
        if (done) done();
    }
    // Keys are walked from last to first, so a later key is handled before an earlier one. For
    // keys [A, A\B], A\B is tried first, and A can then be empty when its turn comes.
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
        // kept starts true for an entry out of scope, and the && then skips RemoveKeyIfEmpty; for
        // an entry in scope, RemoveKeyIfEmpty may set kept when the key still holds content.
        bool kept = !scope.Allows(*key);
        const bool gone = !kept && RemoveKeyIfEmpty(*key, kept);
        if (kept) {
            ++tally.kept;
        } else {
            Count(gone, *key, tally);
        }
        if (done) done();
    }
    // With no uninstall key name there is no tree to delete.
    if (uninstallKeyName.empty()) return;
    const std::wstring uninstallKey = WidenAnsi(UninstallKeyPath(uninstallKeyName));
    const LSTATUS status = RegDeleteTreeW(HKEY_LOCAL_MACHINE, uninstallKey.c_str());
    // Only a status other than success or not-found counts as a failure; the result of the
    // following RegDeleteKeyW is not checked.
    if (status == ERROR_SUCCESS) {
        RegDeleteKeyW(HKEY_LOCAL_MACHINE, uninstallKey.c_str());
    } else if (status != ERROR_FILE_NOT_FOUND) {
        tally.failed.push_back(L"HKLM\\" + uninstallKey);
    }
}
