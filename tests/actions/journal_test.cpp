/*
 * Tests the install journal at three levels. First the byte format: round trips, and files that
 * are cut, damaged, foreign or newer. Then ReadInstalledItems, which folds the runs in a journal
 * into what stays installed. Then CInstallJournal, which writes each record to the journal in the
 * install folder as a run proceeds, keeps what it can read of an earlier journal, sets paths aside
 * until FinishRun and carries entries from another folder's journal. Encode builds journal bytes,
 * WriteJournal puts them on disk and ReadBack parses them back, so each level is checked against
 * real files.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include <zlib.h>

#include "actions/install_journal.h"
#include "actions/installed_items.h"
#include "actions/journal_format.h"
#include "actions/journal_items.h"
#include "actions/journal_reader.h"
#include "platform/ansi_text.h"
#include "tests/actions/journal_records.h"
#include "tests/support/test_support.h"

namespace {

// Records of every shape: no text, Chinese text, a registry value's data.
std::vector<JournalRecord> SampleRecords() {
    // The only sample record with a value type and data bytes, so the round trip covers both
    // fields.
    JournalRecord value = Record(Kind::RegistryValueWritten,
                                 {L"SOFTWARE\\Q", L"DisplayName"}, kRecordHadValue);
    value.valueType = REG_SZ;
    value.data = std::string("e\0a\0r\0l\0y\0\0\0", 14);
    return {
        Record(Kind::RunBegun, {L"C:\\Apps\\Q"}, kRecordMadeInstallDir),
        Record(Kind::FolderCreated, {L"C:\\Apps\\Q\\数据"}),
        Record(Kind::FileCreated, {L"C:\\Apps\\Q\\数据\\说明.txt"}),
        value,
        Record(Kind::RunFinished, {}),
    };
}

// Header, then each encoded record back to back: the layout that the offsets computed in the tests
// below rely on.
std::string Encode(const std::vector<JournalRecord>& records) {
    std::string bytes = JournalHeader();
    for (const JournalRecord& record : records) bytes += EncodeJournalRecord(record);
    return bytes;
}

ParsedJournal Parse(const std::string& bytes) { return ParseJournal(bytes.data(), bytes.size()); }

// count above the five sample records would pad with default-made records, which no parse
// produces.
std::vector<JournalRecord> FirstRecords(std::size_t count) {
    std::vector<JournalRecord> records = SampleRecords();
    records.resize(count);
    return records;
}

TEST(JournalFormat, EveryRecordComesBackAsWritten) {
    const ParsedJournal parsed = Parse(Encode(SampleRecords()));
    EXPECT_EQ(parsed.status, JournalParseStatus::Read);
    EXPECT_EQ(parsed.records, SampleRecords());
    // soundLength equals the whole encoding: every byte of an undamaged journal belongs to a whole
    // record.
    EXPECT_EQ(parsed.soundLength, Encode(SampleRecords()).size());
}

// A kill may cut the file anywhere: every record wholly before the cut is
// kept, nothing after it.
TEST(JournalFormat, ACutJournalKeepsTheRecordsBeforeTheCut) {
    const std::vector<JournalRecord> records = SampleRecords();
    // boundaries[i] is where record i starts and boundaries[i+1] where it ends; the last entry
    // equals the full size.
    std::vector<std::size_t> boundaries = {kJournalHeaderSize};
    for (const JournalRecord& record : records) {
        boundaries.push_back(boundaries.back() + EncodeJournalRecord(record).size());
    }
    const std::string whole = Encode(records);
    // Every cut from 0 bytes to the full length, inclusive.
    for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
        SCOPED_TRACE(cut);
        std::size_t wholeRecords = 0;
        // Counts the records ending at or before the cut. A cut exactly at boundaries[1] keeps the
        // first record; one byte less keeps none.
        while (wholeRecords < records.size() && boundaries[wholeRecords + 1] <= cut) {
            ++wholeRecords;
        }
        const ParsedJournal parsed = Parse(whole.substr(0, cut));
        // A cut is never an error, even inside the header: a prefix of our own header parses as
        // Read with no records.
        ASSERT_EQ(parsed.status, JournalParseStatus::Read);
        EXPECT_EQ(parsed.records, FirstRecords(wholeRecords));
        // The offset just past the last whole record, or 0 while the header itself is incomplete.
        EXPECT_EQ(parsed.soundLength, cut < kJournalHeaderSize ? 0 : boundaries[wholeRecords]);
    }
}

TEST(JournalFormat, DamageStopsTheReadingWhereItIs) {
    const std::string whole = Encode(SampleRecords());
    // Offset where the second record's frame starts.
    const std::size_t second = kJournalHeaderSize + EncodeJournalRecord(SampleRecords()[0]).size();
    const auto changed = [&whole](std::size_t at, const std::string& bytes) {
        std::string copy = whole;
        copy.replace(at, bytes.size(), bytes);
        return copy;
    };
    const auto flipped = [&whole](std::size_t at) {
        std::string copy = whole;
        // XOR with 0x5A always changes the byte, so every flip is real damage.
        copy[at] = static_cast<char>(copy[at] ^ 0x5A);
        return copy;
    };
    // Offset 8 holds the format version; the cases below show version 0 read as Foreign and this
    // value as Newer.
    const std::string newerVersion = changed(8, std::string("\x02\0\0\0", 4));
    const struct {
        const char* name;
        std::string bytes;
        JournalParseStatus status;
        std::size_t records;
    } cases[] = {
        {"a byte of the first record's text flipped", flipped(kJournalHeaderSize + 24),
         JournalParseStatus::Read, 0},
        {"a byte of the second record's body flipped", flipped(second + 10),
         JournalParseStatus::Read, 1},
        {"the second record's check sum flipped", flipped(second + EncodeJournalRecord(SampleRecords()[1]).size() - 1),
         JournalParseStatus::Read, 1},
        {"the second record's length far too large", changed(second, "\xFF\xFF\xFF\x7F"),
         JournalParseStatus::Read, 1},
        {"the second record's length zero", changed(second, std::string(4, '\0')),
         JournalParseStatus::Read, 1},
        {"garbage after the last record", whole + "garbage!", JournalParseStatus::Read, 5},
        {"wrong magic", changed(0, "QXJOURNX"), JournalParseStatus::Foreign, 0},
        {"a text file", "[QUXLAN_INFO]\r\nDisplayName=x\r\n", JournalParseStatus::Foreign, 0},
        {"a cut header that is not ours", "QXZ", JournalParseStatus::Foreign, 0},
        {"version 0", changed(8, std::string(4, '\0')), JournalParseStatus::Foreign, 0},
        {"a newer version", newerVersion, JournalParseStatus::Newer, 0},
    };
    // Damage past the header keeps the records before it with status Read and never skips to later
    // ones. A header that is not ours, or is from a newer format, gives no records at all.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ParsedJournal parsed = Parse(c.bytes);
        EXPECT_EQ(parsed.status, c.status);
        EXPECT_EQ(parsed.records, c.status == JournalParseStatus::Read ? FirstRecords(c.records)
                                                                       : std::vector<JournalRecord>{});
    }
}

// A frame whose length and check sum are sound around a body that does not
// hold what it says is damage too.
TEST(JournalFormat, ABodyThatDoesNotAddUpEndsTheReading) {
    // The four bytes of a value in machine order, little-endian on Windows.
    const auto u32 = [](std::uint32_t value) { return std::string(reinterpret_cast<const char*>(&value), 4); };
    // The cases lay out a body as these fixed fields, a text count, each text's length and
    // characters, then a data length and the data bytes.
    const std::string fixedFields = u32(11) + u32(0) + u32(0);  // kind, flags, value type
    const struct {
        const char* name;
        std::string body;
    } cases[] = {
        {"a text longer than the body", fixedFields + u32(1) + u32(0xFF)},
        {"more texts than any record has", fixedFields + u32(0xFFFF)},
        {"data longer than the body", fixedFields + u32(0) + u32(9) + "x"},
        {"bytes left over", fixedFields + u32(0) + u32(0) + "xy"},
        {"shorter than its fixed fields", u32(11)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Length plus body, with a CRC-32 over both, so the frame passes its checks and only the
        // contents of the body are at fault.
        const std::string frame = u32(static_cast<std::uint32_t>(c.body.size())) + c.body;
        const std::uint32_t sum = static_cast<std::uint32_t>(
            ::crc32(0, reinterpret_cast<const Bytef*>(frame.data()), static_cast<uInt>(frame.size())));
        // A sound record follows the bad frame; only the first record may come back, proving the
        // reading stops at the bad frame.
        const std::string bytes =
            Encode(FirstRecords(1)) + frame + u32(sum) + EncodeJournalRecord(SampleRecords()[1]);
        EXPECT_EQ(Parse(bytes).records, FirstRecords(1));
    }
}

void WriteJournal(const std::string& folder, const std::string& bytes) {
    WriteFileBytes(NarrowToAnsi(InstallJournalPath(WidenAnsi(folder))), bytes);
}

std::vector<JournalRecord> ReadBack(const std::string& folder) {
    ParsedJournal parsed;
    // Fails the test unless the file both reads and parses with status Read.
    EXPECT_TRUE(ReadJournalFile(InstallJournalPath(WidenAnsi(folder)), parsed));
    EXPECT_EQ(parsed.status, JournalParseStatus::Read);
    return parsed.records;
}

// name stays empty for registryKeys entries, where only the key is compared.
InstalledRegistryValue RegistryEntry(bool currentUser, std::wstring key, std::wstring name = {}) {
    InstalledRegistryValue entry;
    entry.currentUser = currentUser;
    entry.key = std::move(key);
    entry.name = std::move(name);
    return entry;
}

// Registry values are compared only on currentUser, key and name, and keys only on key, so other
// fields of those entries are not part of any expectation.
void ExpectSameItems(const InstalledItems& actual, const InstalledItems& expected) {
    EXPECT_EQ(actual.files, expected.files);
    EXPECT_EQ(actual.folders, expected.folders);
    EXPECT_EQ(actual.links, expected.links);
    EXPECT_EQ(actual.pinnedPrograms, expected.pinnedPrograms);
    ASSERT_EQ(actual.registryValues.size(), expected.registryValues.size());
    for (std::size_t index = 0; index < actual.registryValues.size(); ++index) {
        EXPECT_EQ(actual.registryValues[index].currentUser, expected.registryValues[index].currentUser);
        EXPECT_EQ(actual.registryValues[index].key, expected.registryValues[index].key);
        EXPECT_EQ(actual.registryValues[index].name, expected.registryValues[index].name);
    }
    ASSERT_EQ(actual.registryKeys.size(), expected.registryKeys.size());
    for (std::size_t index = 0; index < actual.registryKeys.size(); ++index) {
        EXPECT_EQ(actual.registryKeys[index].key, expected.registryKeys[index].key);
    }
    EXPECT_EQ(actual.unfinishedRun, expected.unfinishedRun);
}

const std::wstring kKey = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\VERezodadod";
const std::wstring kPersisted =
    L"Software\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\Compatibility Assistant\\Persisted";

// An installation, an upgrade that failed and was taken back, and one that
// was killed part-way.
std::vector<JournalRecord> InstallRun() {
    // RunBegun carries kRecordMadeInstallDir, which is why C:\Q appears first among installed
    // folders.
    return {
        Record(Kind::RunBegun, {L"C:\\Q"}, kRecordMadeInstallDir),
        Record(Kind::FolderCreated, {L"C:\\Q\\sub"}),
        Record(Kind::FileCreated, {L"C:\\Q\\sub\\a.dll"}),
        Record(Kind::FileReplaced, {L"C:\\Q\\b.txt", L"C:\\Q\\b.txt.1.qxold"}),
        Record(Kind::DriverToolRan, {L"C:\\Q"}),
        Record(Kind::RegistryKeyCreated, {kKey}),
        Record(Kind::RegistryValueWritten, {kKey, L"DisplayName"}),
        Record(Kind::RegistryValueNoted, {kPersisted, L"C:\\Setup.exe"}, kRecordCurrentUser),
        Record(Kind::LinkSaved, {L"C:\\Desktop\\Q.lnk"}),
        Record(Kind::LinkSaved, {L"C:\\Start\\VERezodadod\\Q.lnk"}),
        Record(Kind::PinAdded, {L"C:\\Q\\VERezodadod.exe", L"\"C:\\Q\\syspin\" ..."}),
        Record(Kind::RunFinished, {}),
    };
}
// Ends in RunTakenBack, so none of it counts: the expectation for this case equals that of the
// single installation.
std::vector<JournalRecord> TakenBackRun() {
    return {
        Record(Kind::RunBegun, {L"C:\\Q"}),
        Record(Kind::PathMovedAside, {L"C:\\Desktop\\Q.lnk", L"C:\\Desktop\\Q.lnk.1.qxold"}),
        Record(Kind::FileCreated, {L"C:\\Q\\new.txt"}),
        Record(Kind::RunTakenBack, {}),
    };
}
// No end record: its effects count and unfinishedRun is set.
std::vector<JournalRecord> KilledRun() {
    return {
        Record(Kind::RunBegun, {L"C:\\Q"}),
        Record(Kind::PathMovedAside, {L"C:\\Desktop\\Q.lnk", L"C:\\Desktop\\Q.lnk.1.qxold"}),
        Record(Kind::PinRemoved, {L"C:\\Q\\VERezodadod.exe", L"pin again"}),
        Record(Kind::PathMovedAside, {L"C:\\Listed", L"C:\\Listed.1.qxold"}, kRecordFolder),
        Record(Kind::FileCreated, {L"c:\\q\\SUB\\A.DLL"}),  // the same file, other letter case
        Record(Kind::FileCreated, {L"C:\\Q\\big.bin"}),
    };
}

std::vector<JournalRecord> Joined(std::vector<std::vector<JournalRecord>> runs) {
    std::vector<JournalRecord> records;
    for (auto& run : runs) records.insert(records.end(), run.begin(), run.end());
    return records;
}

TEST(InstalledItems, AreTheNetResultOfEveryRunNotTakenBack) {
    InstalledItems installed;
    // After FileReplaced both the file and its .1.qxold backup count as installed files.
    installed.files = {L"C:\\Q\\sub\\a.dll", L"C:\\Q\\b.txt", L"C:\\Q\\b.txt.1.qxold"};
    installed.folders = {L"C:\\Q", L"C:\\Q\\sub"};  // the install folder made first
    installed.links = {L"C:\\Desktop\\Q.lnk", L"C:\\Start\\VERezodadod\\Q.lnk"};
    installed.pinnedPrograms = {L"C:\\Q\\VERezodadod.exe"};
    installed.registryValues = {RegistryEntry(false, kKey, L"DisplayName"),
                                RegistryEntry(true, kPersisted, L"C:\\Setup.exe")};
    installed.registryKeys = {RegistryEntry(false, kKey)};

    // Net effect of the killed run: the desktop link leaves links and its backup joins files. The
    // listed folder's backup joins folders because of kRecordFolder. PinRemoved empties the pins.
    // a.dll, named again in other letter case, is not added twice, while big.bin is added.
    InstalledItems killed = installed;
    killed.links = {L"C:\\Start\\VERezodadod\\Q.lnk"};
    killed.files.push_back(L"C:\\Desktop\\Q.lnk.1.qxold");
    killed.files.push_back(L"C:\\Q\\big.bin");
    killed.folders.push_back(L"C:\\Listed.1.qxold");
    killed.pinnedPrograms.clear();
    killed.unfinishedRun = true;

    const struct {
        const char* name;
        std::vector<JournalRecord> records;
        InstalledItems expected;
    } cases[] = {
        {"one installation", InstallRun(), installed},
        {"an upgrade taken back", Joined({InstallRun(), TakenBackRun()}), installed},
        {"an upgrade killed after one taken back",
         Joined({InstallRun(), TakenBackRun(), KilledRun()}), killed},
        {"records before any run", Joined({{Record(Kind::FileCreated, {L"C:\\x"})}, InstallRun()}),
         installed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        WriteJournal(folder.Path(), Encode(c.records));
        InstalledItems items;
        ASSERT_EQ(ReadInstalledItems(WidenAnsi(folder.Path()), items), JournalReadResult::Read);
        ExpectSameItems(items, c.expected);
    }
}

TEST(InstalledItems, TellAMissingJournalFromOneNotOurs) {
    // Our magic with version 7: a later format reads as Unreadable, not as Missing.
    const std::string newer = JournalHeader().substr(0, 8) + std::string("\x07\0\0\0", 4);
    const struct {
        const char* name;
        const char* bytes;  // null: no journal
        std::size_t size;
        JournalReadResult result;
    } cases[] = {
        {"no journal", nullptr, 0, JournalReadResult::Missing},
        {"an empty file", "", 0, JournalReadResult::Read},
        {"another program's file", "MZ\x90\0\x03\0\0\0\x04\0\0\0\xFF\xFF", 16, JournalReadResult::Unreadable},
        {"a newer installer's journal", newer.data(), newer.size(), JournalReadResult::Unreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        if (c.bytes != nullptr) WriteJournal(folder.Path(), std::string(c.bytes, c.size));
        InstalledItems items;
        // A stale entry shows ReadInstalledItems clearing the items on every result, Missing and
        // Unreadable included.
        items.files = {L"stale"};
        EXPECT_EQ(ReadInstalledItems(WidenAnsi(folder.Path()), items), c.result);
        EXPECT_TRUE(items.files.empty());
    }
    InstalledItems items;
    // A folder that does not exist is Missing, the same as a folder without a journal.
    EXPECT_EQ(ReadInstalledItems(L"C:\\no such folder\\at all", items), JournalReadResult::Missing);
}

TEST(InstallJournal, WritesWhatItKeepsInMemory) {
    TempFolder folder;
    const std::wstring dir = WidenAnsi(folder.Path());
    CInstallJournal journal;
    // true: this run made the install folder, noted as kRecordMadeInstallDir on RunBegun.
    ASSERT_TRUE(journal.BeginRun(dir, true));
    journal.FolderCreated(dir + L"\\程序");
    // Doubled forward slashes come back as single backslashes in the record.
    journal.FileCreating(dir + L"//程序//说明.txt");
    journal.FileReplacing(dir + L"\\a.txt", dir + L"\\a.txt.1.qxold");
    journal.Append(Kind::LinkSaved, {L"C:\\Desktop\\Q.lnk"});

    const std::vector<JournalRecord> expected = {
        Record(Kind::RunBegun, {dir}, kRecordMadeInstallDir),
        Record(Kind::FolderCreated, {dir + L"\\程序"}),
        Record(Kind::FileCreated, {dir + L"\\程序\\说明.txt"}),
        Record(Kind::FileReplaced, {dir + L"\\a.txt", dir + L"\\a.txt.1.qxold"}),
        Record(Kind::LinkSaved, {L"C:\\Desktop\\Q.lnk"}),
    };
    EXPECT_EQ(journal.RunRecords(), expected);
    // Without any FinishRun, the file on disk already matches the in-memory run record for record.
    EXPECT_EQ(ReadBack(folder.Path()), expected);
}

// What the next run finds decides what it keeps: a sound journal whole, a
// torn one up to its last sound record, anything else moved aside.
TEST(InstallJournal, ANewRunKeepsWhatItCanReadOfTheEarlierJournal) {
    const std::string earlier = Encode(InstallRun());
    const std::string foreign = "not a journal at all";
    std::vector<JournalRecord> allButLast = InstallRun();
    allButLast.pop_back();
    const struct {
        const char* name;
        std::string found;
        std::vector<JournalRecord> kept;
        bool movedAside;
    } cases[] = {
        {"none", "", {}, false},
        {"a sound journal", earlier, InstallRun(), false},
        {"torn in its last record", earlier.substr(0, earlier.size() - 3), allButLast, false},
        {"torn in its header", earlier.substr(0, 5), {}, false},
        {"not a journal", foreign, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = NarrowToAnsi(InstallJournalPath(WidenAnsi(folder.Path())));
        // An empty found string means no journal file is written beforehand.
        if (!c.found.empty()) WriteFileBytes(path, c.found);
        CInstallJournal journal;
        ASSERT_TRUE(journal.BeginRun(WidenAnsi(folder.Path()), false));
        journal.Append(Kind::FileCreated, {L"C:\\Q\\x"});

        // Each case ends in this run's RunBegun and FileCreated after whatever was kept. Foreign
        // content is kept nowhere but in the .1.qxold file, and a cut header is neither kept nor
        // moved.
        std::vector<JournalRecord> expected = c.kept;
        expected.push_back(Record(Kind::RunBegun, {WidenAnsi(folder.Path())}));
        expected.push_back(Record(Kind::FileCreated, {L"C:\\Q\\x"}));
        EXPECT_EQ(ReadBack(folder.Path()), expected);
        EXPECT_EQ(FileExists(path + ".1.qxold"), c.movedAside);
        if (c.movedAside) {
            EXPECT_EQ(ReadFileBytes(path + ".1.qxold"), foreign);
        }
    }
}

// An install folder below a missing parent is made only by the extraction:
// the run is kept in memory until then, and written whole once it can be.
TEST(InstallJournal, WritesTheRunOnceItsFolderIsThere) {
    TempFolder root;
    const std::wstring dir = WidenAnsi(root.File("Apps")) + L"\\Q Desk";
    CInstallJournal journal;
    // Apps does not exist yet, so BeginRun cannot write the file and returns false, yet RunBegun
    // is still kept in memory.
    EXPECT_FALSE(journal.BeginRun(dir, false));
    journal.FolderCreated(WidenAnsi(root.File("Apps")));
    const std::vector<JournalRecord> beforeTheFolder = journal.RunRecords();
    // RunBegun plus the FolderCreated noted before any folder existed.
    ASSERT_EQ(beforeTheFolder.size(), 2u);

    ASSERT_TRUE(CreateDirectoryA(root.File("Apps").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW(dir.c_str(), nullptr));
    journal.FolderCreated(dir);
    journal.FileCreating(dir + L"\\a.dll");

    const std::vector<JournalRecord> expected = journal.RunRecords();
    ASSERT_EQ(expected.size(), 4u);
    // The file read back holds all four records, including the two noted before the folder
    // existed.
    EXPECT_EQ(ReadBack(NarrowToAnsi(dir)), expected);
}

TEST(InstallJournal, SetsFilesAndFoldersAsideUntilTheRunHasFinished) {
    TempFolder folder;
    const std::string file = folder.File("listed.txt");
    const std::string tree = folder.File("listed folder");
    WriteFileBytes(file, "earlier");
    ASSERT_TRUE(CreateDirectoryA(tree.c_str(), nullptr));
    WriteFileBytes(tree + "\\inner.txt", "earlier inner");
    // A .1.qxold left by something else already exists, so setting listed.txt aside must take
    // .2.qxold.
    WriteFileBytes(file + ".1.qxold", "left by some run");

    CInstallJournal journal;
    ASSERT_TRUE(journal.BeginRun(WidenAnsi(folder.Path()), false));
    EXPECT_TRUE(journal.SetAside(WidenAnsi(file)));
    EXPECT_TRUE(journal.SetAside(WidenAnsi(tree)));
    // A missing path returns false and adds no record, leaving three records.
    EXPECT_FALSE(journal.SetAside(WidenAnsi(folder.File("not there"))));

    EXPECT_FALSE(FileExists(file));
    EXPECT_EQ(ReadFileBytes(file + ".2.qxold"), "earlier");
    EXPECT_EQ(ReadFileBytes(tree + ".1.qxold\\inner.txt"), "earlier inner");
    const std::vector<JournalRecord> records = journal.RunRecords();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1], Record(Kind::PathMovedAside, {WidenAnsi(file), WidenAnsi(file + ".2.qxold")}));
    EXPECT_EQ(records[2], Record(Kind::PathMovedAside, {WidenAnsi(tree), WidenAnsi(tree + ".1.qxold")},
                                 kRecordFolder));

    // FinishRun deletes only what this run set aside, whether file or whole folder, and ends the
    // journal with RunFinished.
    journal.FinishRun();
    EXPECT_FALSE(FileExists(file + ".2.qxold"));
    EXPECT_EQ(GetFileAttributesA((tree + ".1.qxold").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(FileExists(file + ".1.qxold"));  // not this run's
    EXPECT_TRUE(ReadBack(folder.Path()).back().Is(Kind::RunFinished));
}

TEST(InstallJournal, CarriesWhatIsStillThereOfAnEarlierFoldersJournal) {
    TempFolder earlier;
    TempFolder later;
    const std::wstring earlierDir = WidenAnsi(earlier.Path());
    WriteFileBytes(earlier.File("kept.dll"), "v1");
    ASSERT_TRUE(CreateDirectoryA(earlier.File("kept").c_str(), nullptr));
    WriteJournal(earlier.Path(),
                 Encode({Record(Kind::RunBegun, {earlierDir}),
                         Record(Kind::FolderCreated, {earlierDir + L"\\kept"}),
                         Record(Kind::FolderCreated, {earlierDir + L"\\gone"}),
                         Record(Kind::FileCreated, {earlierDir + L"\\kept.dll"}),
                         Record(Kind::FileCreated, {earlierDir + L"\\gone.dll"}),
                         Record(Kind::RegistryKeyCreated, {kKey}),
                         Record(Kind::RegistryValueWritten, {kKey, L"DisplayIcon"}),
                         Record(Kind::PinAdded, {earlierDir + L"\\VERezodadod.exe", L"pin"}),
                         Record(Kind::RunFinished, {})}));

    CInstallJournal journal;
    ASSERT_TRUE(journal.BeginRun(WidenAnsi(later.Path()), false));
    // Carries the entries of the earlier folder's journal that are still on disk, each flagged
    // kRecordCarried, and adds that journal file itself as a created file.
    journal.CarryFrom(earlierDir);
    journal.CarryFrom(WidenAnsi(later.Path()));  // its own folder: nothing to carry
    journal.FinishRun();

    std::vector<JournalRecord> records = ReadBack(later.Path());
    ASSERT_GE(records.size(), 2u);
    // Drops RunBegun and RunFinished so the carried records are compared alone.
    records = std::vector<JournalRecord>(records.begin() + 1, records.end() - 1);
    // gone and gone.dll are not on disk, so they are not carried. The pin's command text comes
    // back empty. Registry entries follow the files, and a written value becomes
    // RegistryValueNoted.
    const std::vector<JournalRecord> expected = {
        Record(Kind::FolderCreated, {earlierDir + L"\\kept"}, kRecordCarried),
        Record(Kind::FileCreated, {earlierDir + L"\\kept.dll"}, kRecordCarried),
        Record(Kind::FileCreated, {InstallJournalPath(earlierDir)}, kRecordCarried),
        Record(Kind::PinAdded, {earlierDir + L"\\VERezodadod.exe", L""}, kRecordCarried),
        Record(Kind::RegistryKeyCreated, {kKey}, kRecordCarried),
        Record(Kind::RegistryValueNoted, {kKey, L"DisplayIcon"}, kRecordCarried),
    };
    EXPECT_EQ(records, expected);
}

}  // namespace
