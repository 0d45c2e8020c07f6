#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <vector>

#include "config/ini_info_data.h"
#include "platform/critical_section.h"

// The in-memory configuration: every entry of info.ini in file order.
// Sections and keys compare exactly, letter case included. Every operation
// holds the store's lock, so the UI thread and the extraction worker may
// share it; entries never change once added, so the pointers handed out by
// GetSectionEntries stay valid and readable until ClearEntries.
class CIniInfoManager {
public:
    // The process-wide store, created on first use and never destroyed.
    static CIniInfoManager& Instance();

    CIniInfoManager() = default;
    CIniInfoManager(const CIniInfoManager&) = delete;
    CIniInfoManager& operator=(const CIniInfoManager&) = delete;

    bool AddEntry(const std::string& section, const std::string& key, const std::string& value);

    // Empties `entries`, then lists the store's own entries of the section.
    void GetSectionEntries(const std::string& section,
                           std::vector<const CIniInfoData*>& entries);

    // Copies the first entry with the key, whatever its section. Leaves
    // `entry` untouched and gives false when no entry has the key.
    bool FindEntryByKey(const std::string& key, CIniInfoData& entry);

    void ClearEntries();
    std::size_t EntryCount();

private:
    CriticalSection lock_;
    std::list<CIniInfoData> entries_;
};

// The value of the first entry with exactly this key in exactly this section;
// empty when there is none.
std::string FindSectionValue(const std::string& section, const std::string& key);
