/*
 * Keeps the append-only journal of one installer run. Every record is stored in memory under a
 * mutex and, when possible, also written straight to the file; after an earlier failure to open,
 * the file is opened again and back-filled. BeginRun must come first to set the path. Listener
 * callbacks, registry hooks, SetAside and CarryFrom append records as changes happen. FinishRun or
 * MarkTakenBack close the file last.
 */
#include "actions/install_journal.h"

#include <functional>

#include "actions/installed_items.h"
#include "actions/journal_reader.h"
#include "actions/journal_runs.h"
#include "extract/file_system.h"
#include "platform/ansi_text.h"
#include "platform/file_utils.h"
#include "platform/unique_reg_key.h"

namespace {

// This is the suffix of set-aside names: the third try for "C:\App\a.dll" is
// "C:\App\a.dll.3.qxold".
constexpr wchar_t kAsideExtension[] = L".qxold";
// Past this many taken names something is wrong; the item is deleted instead.
constexpr unsigned kMaxAsideNames = 1000;

bool IsFolder(DWORD attributes) {
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

HKEY RootOf(bool currentUser) { return currentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE; }

// Moves the file or folder at `path` to the first free "<path>.<n>.qxold";
// empty when it cannot be moved. `beforeMove` is told each free name right
// before the move to it, so that a kill right after leaves it known.
std::wstring MoveAside(const std::wstring& path,
                       const std::function<void(const std::wstring& aside)>& beforeMove = nullptr) {
    // Names are tried from 1 upward; only an existing target moves on to the next number, and any
    // other error gives up at once.
    for (unsigned number = 1; number <= kMaxAsideNames; ++number) {
        const std::wstring aside = path + L"." + std::to_wstring(number) + kAsideExtension;
        if (beforeMove && GetPathAttributes(aside) == INVALID_FILE_ATTRIBUTES) beforeMove(aside);
        if (MovePath(path, aside)) return aside;
        const DWORD error = GetLastError();
        if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS) return {};
    }
    return {};
}

void DeleteForGood(const std::wstring& path, bool folder) {
    if (folder) {
        DeleteDirectoryTree(NarrowToAnsi(path), true);
    } else {
        DeleteFileAt(path);
    }
}

}  // namespace

bool CInstallJournal::BeginRun(const std::wstring& installDir, bool madeInstallDir) {
    bool opened = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        path_ = InstallJournalPath(installDir);
        run_.clear();
        // This is set even when OpenFile fails, so every later WriteRecord retries the open.
        fileWanted_ = true;
        opened = OpenFile();
    }
    // RunBegun is appended even when the file could not be opened, so it still leads run_ and is
    // written once the file opens.
    Append(JournalRecordKind::RunBegun, {JournalPath(installDir)},
           madeInstallDir ? kRecordMadeInstallDir : 0);
    return opened;
}

bool CInstallJournal::OpenFile() {
    file_.Reset();
    ParsedJournal earlier;
    // A journal that is found and fully read is kept and extended; one found with any other status
    // is renamed away and a new file is started in its place.
    const bool found = ReadJournalFile(path_, earlier);
    // Not ours to append to, and perhaps a newer installer's: kept aside.
    if (found && earlier.status != JournalParseStatus::Read) MoveAside(path_);
    const bool keep = found && earlier.status == JournalParseStatus::Read;

    file_.Reset(CreateFileW(path_.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file_) return false;
    // Appending behind a torn record would hide everything appended.
    LARGE_INTEGER end = {};
    // soundLength is the byte count up to the last whole record: for example, a 120-byte file
    // whose last record was torn after byte 100 is cut to 100 and appended from there.
    end.QuadPart = keep ? static_cast<LONGLONG>(earlier.soundLength) : 0;
    if (!SetFilePointerEx(file_.Get(), end, nullptr, FILE_BEGIN) || !SetEndOfFile(file_.Get())) {
        file_.Reset();
        return false;
    }
    // A new or emptied file gets the header first; a kept journal already has one.
    if (end.QuadPart == 0) Write(JournalHeader());
    return static_cast<bool>(file_);
}

void CInstallJournal::Write(const std::string& bytes) {
    if (!file_) return;
    DWORD written = 0;
    // One call per record: a kill cuts at most this record, which the
    // reader then drops.
    if (!WriteFile(file_.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
        written != bytes.size()) {
        // A short write would leave a torn record in the middle of the
        // journal; nothing more is written, the memory copy still serves.
        file_.Reset();
        // Cleared so that WriteRecord makes no further attempt to reopen the file for the rest of
        // the run.
        fileWanted_ = false;
    }
}

void CInstallJournal::WriteRecord(const JournalRecord& record) {
    // A file that could not be opened yet is retried here; on success, every earlier record of
    // this run is written before the new one, so the on-disk order matches run_.
    if (!file_ && fileWanted_) {
        if (!OpenFile()) return;
        for (const JournalRecord& earlier : run_) Write(EncodeJournalRecord(earlier));
    }
    Write(EncodeJournalRecord(record));
}

void CInstallJournal::Append(JournalRecord record) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The record is written before it is stored, so during the back-fill in WriteRecord run_ does
    // not yet hold it and it is not written twice.
    WriteRecord(record);
    run_.push_back(std::move(record));
}

void CInstallJournal::Append(JournalRecordKind kind, std::vector<std::wstring> texts,
                             std::uint32_t flags) {
    Append(MakeJournalRecord(kind, std::move(texts), flags));
}

void CInstallJournal::CarryFrom(const std::wstring& earlierInstallDir) {
    if (earlierInstallDir.empty()) return;
    if (SameJournalPath(JournalPath(InstallJournalPath(earlierInstallDir)), JournalPath(Path()))) {
        return;
    }
    InstalledItems items;
    // Only a journal that reads completely is carried; any other result copies nothing.
    if (ReadInstalledItems(earlierInstallDir, items) != JournalReadResult::Read) return;
    const auto present = [](const std::wstring& path) { return PathExists(path); };
    for (const std::wstring& folder : items.folders) {
        if (present(folder)) Append(JournalRecordKind::FolderCreated, {folder}, kRecordCarried);
    }
    for (const std::wstring& file : items.files) {
        if (present(file)) Append(JournalRecordKind::FileCreated, {file}, kRecordCarried);
    }
    // The earlier journal file itself is recorded as created, so it is listed as ours along with
    // the rest.
    Append(JournalRecordKind::FileCreated, {JournalPath(InstallJournalPath(earlierInstallDir))},
           kRecordCarried);
    for (const std::wstring& link : items.links) {
        if (present(link)) Append(JournalRecordKind::LinkSaved, {link}, kRecordCarried);
    }
    // Pins are carried without a presence check and with an empty second text.
    for (const std::wstring& program : items.pinnedPrograms) {
        Append(JournalRecordKind::PinAdded, {program, L""}, kRecordCarried);
    }
    for (const InstalledRegistryValue& key : items.registryKeys) {
        Append(JournalRecordKind::RegistryKeyCreated, {key.key},
               kRecordCarried | (key.currentUser ? kRecordCurrentUser : 0));
    }
    for (const InstalledRegistryValue& value : items.registryValues) {
        Append(JournalRecordKind::RegistryValueNoted, {value.key, value.name},
               kRecordCarried | (value.currentUser ? kRecordCurrentUser : 0));
    }
}

void CInstallJournal::RegistryValueWriting(bool currentUser, const std::wstring& key,
                                           const std::wstring& name) {
    JournalRecord record = MakeJournalRecord(JournalRecordKind::RegistryValueWritten, {key, name},
                                             currentUser ? kRecordCurrentUser : 0);
    UniqueRegKey opened;
    if (RegOpenKeyExW(RootOf(currentUser), key.c_str(), 0, KEY_QUERY_VALUE, opened.Receive()) ==
        ERROR_SUCCESS) {
        DWORD type = 0;
        DWORD size = 0;
        if (RegQueryValueExW(opened.Get(), name.c_str(), nullptr, &type, nullptr, &size) ==
            ERROR_SUCCESS) {
            // The first query only sizes the buffer; the second reads into it and may report a
            // smaller size, hence the resize.
            std::string data(size, '\0');
            if (RegQueryValueExW(opened.Get(), name.c_str(), nullptr, &type,
                                 reinterpret_cast<BYTE*>(&data[0]), &size) == ERROR_SUCCESS) {
                data.resize(size);
                // Earlier content is stored only when the value was read completely; when the key
                // or value is absent, the record still goes in, but without kRecordHadValue.
                record.flags |= kRecordHadValue;
                record.valueType = type;
                record.data = std::move(data);
            }
        }
    }
    Append(std::move(record));
}

void CInstallJournal::RegistryValueNoted(bool currentUser, const std::wstring& key,
                                         const std::wstring& name) {
    UniqueRegKey opened;
    // A missing key and a missing value both skip the record; only the value's presence is
    // checked, and its data is not read.
    if (RegOpenKeyExW(RootOf(currentUser), key.c_str(), 0, KEY_QUERY_VALUE, opened.Receive()) !=
            ERROR_SUCCESS ||
        RegQueryValueExW(opened.Get(), name.c_str(), nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS) {
        return;
    }
    Append(JournalRecordKind::RegistryValueNoted, {key, name},
           currentUser ? kRecordCurrentUser : 0);
}

bool CInstallJournal::SetAside(const std::wstring& path) {
    const DWORD attributes = GetPathAttributes(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    const bool folder = IsFolder(attributes);
    // Records carry the original path first and the aside name second, with kRecordFolder for
    // folders; FinishRun reads Text(1) to find what to delete.
    const std::wstring aside = MoveAside(path, [&](const std::wstring& name) {
        Append(JournalRecordKind::PathMovedAside, {JournalPath(path), JournalPath(name)},
               folder ? kRecordFolder : 0);
    });
    if (!aside.empty()) return true;
    DeleteForGood(path, folder);
    return GetPathAttributes(path) == INVALID_FILE_ATTRIBUTES;
}

void CInstallJournal::FinishRun() {
    // Iterates a copy taken under the lock, so the records can be walked without holding it.
    for (const JournalRecord& record : RunRecords()) {
        if (record.Is(JournalRecordKind::PathMovedAside)) {
            if (record.flags & kRecordFolder) {
                DeleteForGood(record.Text(1), true);
            } else {
                // A set-aside file that cannot go now is left for the next restart; folders get no
                // such fallback.
                DeleteFileNowOrAtRestart(record.Text(1));
            }
        }
    }
    // RunFinished comes after the deletions have been attempted, so a journal that ends in it went
    // through this step.
    Append(JournalRecordKind::RunFinished, {});
    Close();
}

void CInstallJournal::MarkTakenBack() {
    Append(JournalRecordKind::RunTakenBack, {});
    Close();
}

void CInstallJournal::Close() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Flushed before closing, so the closing record reaches the disk and not only the cache.
    if (file_) FlushFileBuffers(file_.Get());
    file_.Reset();
    // After Close, WriteRecord no longer reopens the file, so later Appends go only to run_.
    fileWanted_ = false;
}

std::vector<JournalRecord> CInstallJournal::RunRecords() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return run_;
}

void CInstallJournal::FileCreating(const std::wstring& path) {
    Append(JournalRecordKind::FileCreated, {JournalPath(path)});
}

void CInstallJournal::FolderCreated(const std::wstring& path) {
    Append(JournalRecordKind::FolderCreated, {JournalPath(path)});
}

void CInstallJournal::FileReplacing(const std::wstring& original, const std::wstring& backup) {
    Append(JournalRecordKind::FileReplaced, {JournalPath(original), JournalPath(backup)});
}
