/*
 * Undoes what installer runs did, using their journal records. TakeBack reverses one record, and
 * TakeBackRecords walks a run's records latest first, so contents go before the folders and keys
 * that held them. TakeBackKilledRuns finds runs that neither finished nor were taken back and
 * undoes them. It then appends a RunTakenBack record behind the journal's sound part and calls
 * ForgetTakenBackJournal, which deletes the journal once no run stands. Records carried from an
 * earlier journal are never undone.
 */
#include "actions/journal_rollback.h"

#include <windows.h>

#include "actions/driver_removal.h"
#include "actions/installed_items.h"
#include "actions/journal_reader.h"
#include "actions/journal_runs.h"
#include "actions/vbox_driver.h"
#include "extract/file_system.h"
#include "platform/ansi_text.h"
#include "platform/file_utils.h"
#include "platform/unique_handle.h"
#include "platform/unique_reg_key.h"

namespace {

bool Exists(const std::wstring& path) { return GetPathAttributes(path) != INVALID_FILE_ATTRIBUTES; }

HKEY RootOf(const JournalRecord& record) {
    return (record.flags & kRecordCurrentUser) ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
}

void RemoveMadeFolder(const std::wstring& folder) {
    // The archive may have marked the folder read-only, which would keep it.
    const DWORD attributes = GetPathAttributes(folder);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        SetPathAttributes(folder, attributes & ~FILE_ATTRIBUTE_READONLY);
    }
    // RemoveDirectoryW removes only an empty folder, so one that gained the user's files stays.
    RemoveDirectoryW(folder.c_str());
}

void PutBackReplaced(const std::wstring& original, const std::wstring& backup) {
    // Without the backup the file at `original` is the only copy there is.
    if (!Exists(backup)) return;
    DeleteFileAt(original);
    MovePath(backup, original);
}

void PutBackAside(const std::wstring& path, const std::wstring& aside) {
    // Whatever stands at the place now is not ours to throw away.
    if (Exists(aside) && !Exists(path)) MovePath(aside, path);
}

void RestoreRegistryValue(const JournalRecord& record) {
    UniqueRegKey key;
    // A key that is gone leaves nothing to restore or delete.
    if (RegOpenKeyExW(RootOf(record), record.Text(0).c_str(), 0, KEY_SET_VALUE, key.Receive()) !=
        ERROR_SUCCESS) {
        return;
    }
    if (record.flags & kRecordHadValue) {
        // With kRecordHadValue, the earlier type and data are written back; without it the value
        // did not exist before the run, and it is deleted.
        RegSetValueExW(key.Get(), record.Text(1).c_str(), 0, record.valueType,
                       reinterpret_cast<const BYTE*>(record.data.data()),
                       static_cast<DWORD>(record.data.size()));
    } else {
        RegDeleteValueW(key.Get(), record.Text(1).c_str());
    }
}

void RunHidden(const std::wstring& commandLine) {
    // An empty command line, as from a record with fewer texts, starts nothing; WinExec takes ANSI
    // text, hence the narrowing.
    if (!commandLine.empty()) WinExec(NarrowToAnsi(commandLine).c_str(), SW_HIDE);
}

void AnswerDriverTool(const JournalRecord& record) {
    const std::string installDir = NarrowToAnsi(record.Text(0));
    if (record.flags & kRecordDriverRemoval) {
        // The earlier version's driver was taken off: its own tool puts it back.
        InstallVBoxDriver(installDir);
        return;
    }
    // Otherwise deAttachSys starts the counterpart, and the wait lets it end before any earlier
    // record is undone.
    UnregProcess removal;
    deAttachSys(installDir, removal);
    WaitForUnregProcess(removal);
}

void TakeBack(const JournalRecord& record) {
    // Carried records describe an earlier installation, which a take-back leaves in place.
    if (record.flags & kRecordCarried) return;
    switch (static_cast<JournalRecordKind>(record.kind)) {
        case JournalRecordKind::FileCreated:
        // A saved link is a file and is undone like a created one.
        case JournalRecordKind::LinkSaved:
            DeleteFileAt(record.Text(0));
            break;
        case JournalRecordKind::FolderCreated:
            RemoveMadeFolder(record.Text(0));
            break;
        case JournalRecordKind::FileReplaced:
            PutBackReplaced(record.Text(0), record.Text(1));
            break;
        case JournalRecordKind::PathMovedAside:
            PutBackAside(record.Text(0), record.Text(1));
            break;
        case JournalRecordKind::PinAdded:
            // Text(2) is the command line that unpins the program; for a removed pin, Text(1) pins
            // it again.
            RunHidden(record.Text(2));
            break;
        case JournalRecordKind::PinRemoved:
            RunHidden(record.Text(1));
            break;
        case JournalRecordKind::RegistryKeyCreated:
            // RegDeleteKeyW removes only a key without subkeys. Keys are noted in creation order
            // and undone in reverse, so a child goes before its parent.
            RegDeleteKeyW(RootOf(record), record.Text(0).c_str());
            break;
        case JournalRecordKind::RegistryValueWritten:
            RestoreRegistryValue(record);
            break;
        case JournalRecordKind::DriverToolRan:
            AnswerDriverTool(record);
            break;
        // RegistryValueNoted and the run markers are left alone.
        default:
            break;
    }
}

// Appends one record behind the sound part of the journal at `path`.
void AppendToJournal(const std::wstring& path, std::size_t soundLength, const JournalRecord& record) {
    UniqueHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return;
    LARGE_INTEGER end = {};
    end.QuadPart = static_cast<LONGLONG>(soundLength);
    // Cutting the file at soundLength drops a torn tail, so the new record follows the last sound
    // one instead of bytes the reader would stop at.
    if (!SetFilePointerEx(file.Get(), end, nullptr, FILE_BEGIN) || !SetEndOfFile(file.Get())) return;
    // One WriteFile per record means a kill tears at most this one; the flush puts it on disk
    // before the caller goes on.
    const std::string bytes = EncodeJournalRecord(record);
    DWORD written = 0;
    WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    FlushFileBuffers(file.Get());
}

}  // namespace

void TakeBackRecords(const std::vector<JournalRecord>& records) {
    // Undoing latest first means a file replaced twice comes back through both backups in turn and
    // ends as it was before the first replacement.
    for (auto record = records.rbegin(); record != records.rend(); ++record) TakeBack(*record);
}

bool ChangedEarlierState(const std::vector<JournalRecord>& records) {
    for (const JournalRecord& record : records) {
        if (record.flags & kRecordCarried) continue;
        // Changes to items the run itself created do not count, since nothing stood there before
        // them.
        const bool earlier = record.Is(JournalRecordKind::FileReplaced) ||
                             record.Is(JournalRecordKind::PathMovedAside) ||
                             record.Is(JournalRecordKind::PinRemoved) ||
                             (record.Is(JournalRecordKind::DriverToolRan) &&
                              (record.flags & kRecordDriverRemoval));
        if (earlier) return true;
    }
    return false;
}

bool TakeBackKilledRuns(const std::wstring& installDir) {
    const std::wstring path = InstallJournalPath(installDir);
    ParsedJournal journal;
    if (!ReadJournalFile(path, journal) || journal.status != JournalParseStatus::Read) return false;
    const std::vector<JournalRun> runs = SplitJournalRuns(journal.records);
    bool tookBack = false;
    // Latest first, so a later killed run is undone before an earlier one beneath it.
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        if (!run->Unfinished()) continue;
        // The run's records, from its RunBegun through its last record, are copied into a vector
        // of their own.
        TakeBackRecords({journal.records.begin() + static_cast<std::ptrdiff_t>(run->begin),
                         journal.records.begin() + static_cast<std::ptrdiff_t>(run->end)});
        tookBack = true;
    }
    if (!tookBack) return false;
    // As SplitJournalRuns reads it, one RunTakenBack marks every killed run before it as taken
    // back.
    AppendToJournal(path, journal.soundLength, MakeJournalRecord(JournalRecordKind::RunTakenBack, {}));
    ForgetTakenBackJournal(installDir);
    return true;
}

void ForgetTakenBackJournal(const std::wstring& installDir) {
    const std::wstring path = InstallJournalPath(installDir);
    ParsedJournal journal;
    if (!ReadJournalFile(path, journal) || journal.status != JournalParseStatus::Read) return;
    bool madeFolder = false;
    for (const JournalRun& run : SplitJournalRuns(journal.records)) {
        // A single run that still stands keeps the journal.
        if (!run.takenBack) return;
        madeFolder = madeFolder || (journal.records[run.begin].flags & kRecordMadeInstallDir);
    }
    // A journal with no runs at all is deleted too.
    DeleteFileAt(path);
    // The journal goes first so it does not keep the folder from being empty; a folder that still
    // holds anything stays.
    if (madeFolder) RemoveDirectoryW(installDir.c_str());
}
