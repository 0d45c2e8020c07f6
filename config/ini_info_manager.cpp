/*
 * Keeps the configuration entries in a locked list that AddEntry appends to and the lookups scan
 * in insertion order, so the first matching entry wins. FindSectionValue reads through the
 * pointers from GetSectionEntries after the lock is released.
 */
#include "config/ini_info_manager.h"

CIniInfoManager& CIniInfoManager::Instance() {
    // Deliberately leaked: the installer ends by terminating itself, and the
    // worker thread may still read the store while that happens.
    static CIniInfoManager* const instance = new CIniInfoManager;
    return *instance;
}

bool CIniInfoManager::AddEntry(const std::string& section, const std::string& key,
                               const std::string& value) {
    CriticalSectionGuard guard(lock_);
    // A list never moves existing elements on append, so pointers handed out earlier stay valid.
    entries_.emplace_back(section, key, value);
    return true;
}

void CIniInfoManager::GetSectionEntries(const std::string& section,
                                        std::vector<const CIniInfoData*>& entries) {
    CriticalSectionGuard guard(lock_);
    entries.clear();
    for (const CIniInfoData& entry : entries_) {
        if (entry.section == section) entries.push_back(&entry);
    }
}

bool CIniInfoManager::FindEntryByKey(const std::string& key, CIniInfoData& entry) {
    CriticalSectionGuard guard(lock_);
    for (const CIniInfoData& candidate : entries_) {
        if (candidate.key == key) {
            // The entry is copied while the lock is held, so the caller's copy does not depend on
            // later changes to the store.
            entry = candidate;
            return true;
        }
    }
    return false;
}

void CIniInfoManager::ClearEntries() {
    CriticalSectionGuard guard(lock_);
    entries_.clear();
}

std::size_t CIniInfoManager::EntryCount() {
    CriticalSectionGuard guard(lock_);
    return entries_.size();
}

std::string FindSectionValue(const std::string& section, const std::string& key) {
    std::vector<const CIniInfoData*> entries;
    CIniInfoManager::Instance().GetSectionEntries(section, entries);
    for (const CIniInfoData* entry : entries) {
        // Returns at the first match, so a duplicate key in the section is never seen.
        if (entry->key == key) return entry->value;
    }
    return std::string();
}
