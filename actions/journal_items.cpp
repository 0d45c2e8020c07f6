/*
 * Folds a journal's records into the InstalledItems the uninstaller removes. CollectInstalledItems
 * has SplitJournalRuns group the records into runs and skips taken-back runs. It applies each
 * remaining run's records in order through Apply, which adds paths and registry entries, or drops
 * those a later record moved aside or unpinned. Lists never hold duplicates, because AddPath and
 * AddRegistryEntry compare entries through SameJournalPath without regard to case.
 */
#include "actions/journal_items.h"

#include <algorithm>

#include "actions/journal_runs.h"

namespace {

// Adds `path` unless the list has it already.
void AddPath(std::vector<std::wstring>& list, const std::wstring& path) {
    // An empty path, as Text gives for a missing text, is never listed.
    if (path.empty()) return;
    for (const std::wstring& listed : list) {
        if (SameJournalPath(listed, path)) return;
    }
    list.push_back(path);
}

void DropPath(std::vector<std::wstring>& list, const std::wstring& path) {
    // Removes every match, not only the first.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&path](const std::wstring& listed) {
                                  return SameJournalPath(listed, path);
                              }),
               list.end());
}

bool SameRegistryEntry(const InstalledRegistryValue& left, const InstalledRegistryValue& right) {
    // A value with the same key and name under the other root is a different entry.
    return left.currentUser == right.currentUser && SameJournalPath(left.key, right.key) &&
           SameJournalPath(left.name, right.name);
}

void AddRegistryEntry(std::vector<InstalledRegistryValue>& list, InstalledRegistryValue entry) {
    for (const InstalledRegistryValue& listed : list) {
        if (SameRegistryEntry(listed, entry)) return;
    }
    list.push_back(std::move(entry));
}

InstalledRegistryValue RegistryEntryOf(const JournalRecord& record, bool withName) {
    InstalledRegistryValue entry;
    entry.currentUser = (record.flags & kRecordCurrentUser) != 0;
    entry.key = record.Text(0);
    // Keys leave the name empty.
    if (withName) entry.name = record.Text(1);
    return entry;
}

void Apply(const JournalRecord& record, InstalledItems& items) {
    switch (static_cast<JournalRecordKind>(record.kind)) {
        case JournalRecordKind::RunBegun:
            // The install folder itself, when the run made it.
            if (record.flags & kRecordMadeInstallDir) AddPath(items.folders, record.Text(0));
            break;
        case JournalRecordKind::FileCreated:
            AddPath(items.files, record.Text(0));
            break;
        case JournalRecordKind::FolderCreated:
            AddPath(items.folders, record.Text(0));
            break;
        case JournalRecordKind::FileReplaced:
            AddPath(items.files, record.Text(0));
            AddPath(items.files, record.Text(1));
            break;
        case JournalRecordKind::PathMovedAside:
            // The original place no longer holds our item, whichever list had it; what is ours now
            // is the moved-aside copy at Text(1).
            DropPath(items.files, record.Text(0));
            DropPath(items.folders, record.Text(0));
            DropPath(items.links, record.Text(0));
            AddPath((record.flags & kRecordFolder) ? items.folders : items.files, record.Text(1));
            break;
        case JournalRecordKind::LinkSaved:
            AddPath(items.links, record.Text(0));
            break;
        case JournalRecordKind::PinAdded:
            AddPath(items.pinnedPrograms, record.Text(0));
            break;
        case JournalRecordKind::PinRemoved:
            DropPath(items.pinnedPrograms, record.Text(0));
            break;
        case JournalRecordKind::RegistryKeyCreated:
            AddRegistryEntry(items.registryKeys, RegistryEntryOf(record, false));
            break;
        case JournalRecordKind::RegistryValueWritten:
        // A value noted at start-up is still ours to remove, so it joins the same list as one
        // written.
        case JournalRecordKind::RegistryValueNoted:
            AddRegistryEntry(items.registryValues, RegistryEntryOf(record, true));
            break;
        // Run markers other than RunBegun, and unknown kinds, add nothing.
        default:
            break;
    }
}

}  // namespace

InstalledItems CollectInstalledItems(const std::vector<JournalRecord>& records) {
    InstalledItems items;
    for (const JournalRun& run : SplitJournalRuns(records)) {
        if (run.takenBack) continue;
        // One killed run anywhere is enough to set the flag for the whole result.
        if (run.Unfinished()) items.unfinishedRun = true;
        // Records outside any run, before the first RunBegun or after a run ended, are never
        // applied.
        for (std::size_t index = run.begin; index < run.end; ++index) Apply(records[index], items);
    }
    return items;
}
