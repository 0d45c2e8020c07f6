#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Plain C++ (no Windows calls): the install journal's bytes, written by one
// installer and read by later installers and the uninstaller, which must
// survive a journal that a kill cut short or a disk damaged. Builds for the
// host too, where the reader is fuzzed.
//
// Layout: the 8-byte magic "QXJOURNL", the format version (uint32), then
// records appended one by one. A record is its body's length (uint32), the
// body, and the CRC-32 of length and body. Body: kind, flags and value type
// (uint32 each), the number of texts (uint32), each text as its length in
// UTF-16 units (uint32) and the units, then the data's length (uint32) and
// the data. Integers are little-endian. A record is written with one call,
// so a kill leaves at most the last record torn; the reader keeps every
// record before the first one that does not check out.

constexpr std::uint32_t kJournalVersion = 1;
constexpr std::size_t kJournalHeaderSize = 12;

enum class JournalRecordKind : std::uint32_t {
    // texts: install folder. kRecordMadeInstallDir when this run made it.
    RunBegun = 1,
    RunFinished = 2,
    // Ends the latest run and every killed run before it: all were undone.
    RunTakenBack = 3,
    // texts: path.
    FileCreated = 10,
    // texts: path. Folders are noted parents first.
    FolderCreated = 11,
    // texts: the file's path, its backup's path.
    FileReplaced = 12,
    // texts: path, where it was moved. kRecordFolder for a folder.
    PathMovedAside = 13,
    // texts: the .lnk path.
    LinkSaved = 20,
    // texts: the pinned program, the pinning tool's command line, the one
    // that unpins it.
    PinAdded = 21,
    // texts: the unpinned program, the command line that pins it again.
    PinRemoved = 22,
    // texts: key. kRecordCurrentUser for HKEY_CURRENT_USER.
    RegistryKeyCreated = 30,
    // texts: key, value name. kRecordHadValue with the earlier value's type
    // and data, which a take-back writes again; without it the value goes.
    RegistryValueWritten = 31,
    // texts: key, value name: a value of ours written outside the run
    // (at start-up), left alone by a take-back.
    RegistryValueNoted = 32,
    // texts: the install folder whose quxlanvm tool ran.
    // kRecordDriverRemoval for UnReg.exe, else Reg.exe.
    DriverToolRan = 40,
};

// Flags of a record.
constexpr std::uint32_t kRecordMadeInstallDir = 1u << 0;
constexpr std::uint32_t kRecordFolder = 1u << 1;
constexpr std::uint32_t kRecordCurrentUser = 1u << 2;
constexpr std::uint32_t kRecordHadValue = 1u << 3;
constexpr std::uint32_t kRecordDriverRemoval = 1u << 4;
// Copied from an earlier installation's journal: something of ours on the
// machine, but no change of this run, so a take-back leaves it alone.
constexpr std::uint32_t kRecordCarried = 1u << 5;

struct JournalRecord {
    std::uint32_t kind = 0;  // a JournalRecordKind; unknown kinds are kept and passed over
    std::uint32_t flags = 0;
    std::uint32_t valueType = 0;  // registry type of `data`
    std::vector<std::wstring> texts;
    std::string data;

    // The text at `index`, empty when the record has fewer.
    const std::wstring& Text(std::size_t index) const;
    bool Is(JournalRecordKind k) const { return kind == static_cast<std::uint32_t>(k); }
};

JournalRecord MakeJournalRecord(JournalRecordKind kind, std::vector<std::wstring> texts,
                                std::uint32_t flags = 0);

// The header a new journal starts with.
std::string JournalHeader();
// A record as it is appended. Texts hold UTF-16 units.
std::string EncodeJournalRecord(const JournalRecord& record);

enum class JournalParseStatus {
    Read,     // records filled; a cut or damaged tail is dropped
    Foreign,  // no journal of ours
    Newer,    // a journal of a format version we do not know
};

struct ParsedJournal {
    JournalParseStatus status = JournalParseStatus::Foreign;
    std::vector<JournalRecord> records;
    // Bytes up to the end of the last sound record; the header alone when
    // none. 0 when even the header was cut short: the journal starts anew.
    std::size_t soundLength = 0;
};

ParsedJournal ParseJournal(const char* bytes, std::size_t size);
