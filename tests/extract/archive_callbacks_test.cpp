/*
 * Exercises CArchiveExtractCallback and CArchiveOpenCallback against a fake archive, calling them
 * in the order the archive library uses. The tests cover where items land and the refusal of paths
 * outside the output folder. They also cover replacing existing files with backups, which a
 * creation record later drops or an install journal takes back, along with held and mapped files,
 * attributes, times, property types, per-item error messages, progress percents and passwords.
 * ScopedPendingRenames saves and restores the system's pending rename list around the one test
 * that adds to it. The ExtractProgress tests share the ArchiveExtractor instance and switch its
 * progress off after each test.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "actions/install_journal.h"
#include "actions/journal_rollback.h"
#include "extract/archive_extract_callback.h"
#include "extract/archive_extractor.h"
#include "extract/archive_open_callback.h"
#include "extract/creation_record.h"
#include "extract/progress_percent.h"
#include "platform/ansi_text.h"
#include "platform/file_utils.h"
#include "platform/unique_handle.h"
#include "platform/unique_reg_key.h"
#include "tests/extract/extract_test_support.h"
#include "tests/extract/fake_archive.h"
#include "tests/extract/tree_snapshot.h"
#include "tests/support/test_support.h"

namespace {

// An item with only a path; every other FakeItem field keeps its default.
FakeItem File(const std::wstring& path) {
    FakeItem item;
    item.path = path;
    return item;
}

// Marks the item as a folder, so extraction creates a directory and no file.
FakeItem Folder(const std::wstring& path) {
    FakeItem item;
    item.path = path;
    item.isFolder = true;
    return item;
}

// The system's list of files to rename or delete when Windows next starts,
// put back as it was when the object goes.
class ScopedPendingRenames {
public:
    // Opens the Session Manager key for reading and writing, then saves the list's current text or
    // notes that the list is absent.
    ScopedPendingRenames() {
        RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSessionManagerKey, 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                      key_.Receive());
        saved_ = Read(existed_);
    }
    // Writes back the saved bytes, terminators included, or deletes a value that did not exist
    // before.
    ~ScopedPendingRenames() {
        if (existed_) {
            RegSetValueExW(key_.Get(), kValueName, 0, REG_MULTI_SZ,
                           reinterpret_cast<const BYTE*>(saved_.data()),
                           static_cast<DWORD>(saved_.size() * sizeof(wchar_t)));
        } else {
            RegDeleteValueW(key_.Get(), kValueName);
        }
    }
    ScopedPendingRenames(const ScopedPendingRenames&) = delete;
    ScopedPendingRenames& operator=(const ScopedPendingRenames&) = delete;

    // Whether the list deletes `path`: the pair of its NT path and nothing.
    bool DeletesAtNextStart(const std::string& path) const {
        bool exists = false;
        const std::wstring list = Read(exists);
        const std::wstring wanted = L"\\??\\" + Upper(WidenAnsi(path));
        std::vector<std::wstring> names;
        for (std::size_t begin = 0; begin < list.size();) {
            const std::size_t end = list.find(L'\0', begin);
            names.push_back(list.substr(begin, end - begin));
            if (end == std::wstring::npos) break;
            begin = end + 1;
        }
        // Names come in pairs of source then destination, and an empty destination means delete;
        // an odd last name is ignored.
        for (std::size_t i = 0; i + 1 < names.size(); i += 2) {
            if (Upper(names[i]) == wanted && names[i + 1].empty()) return true;
        }
        return false;
    }

private:
    static constexpr char kSessionManagerKey[] =
        "SYSTEM\\CurrentControlSet\\Control\\Session Manager";
    static constexpr wchar_t kValueName[] = L"PendingFileRenameOperations";

    // Upper-cases in place with the system's rules; an empty string comes back as it is.
    static std::wstring Upper(std::wstring text) {
        if (!text.empty()) CharUpperBuffW(&text[0], static_cast<DWORD>(text.size()));
        return text;
    }

    // The first query only learns the size in bytes; a missing value leaves that size at 0, so an
    // empty string is returned.
    std::wstring Read(bool& exists) const {
        DWORD size = 0;
        exists = RegQueryValueExW(key_.Get(), kValueName, nullptr, nullptr, nullptr, &size) ==
                 ERROR_SUCCESS;
        std::wstring value(size / sizeof(wchar_t), L'\0');
        if (exists && size != 0) {
            RegQueryValueExW(key_.Get(), kValueName, nullptr, nullptr,
                             reinterpret_cast<BYTE*>(&value[0]), &size);
        }
        return value;
    }

    UniqueRegKey key_;
    // Whether the value existed at construction, which decides between restoring it and deleting
    // it.
    bool existed_ = false;
    std::wstring saved_;
};

// Drives the callback through one item as the archive library does: stream,
// operation, data, result. Gives the first failing status.
HRESULT ExtractItem(CArchiveExtractCallback& callback, UINT32 index, const std::string& data,
                    INT32 askMode = kAskModeExtract) {
    ISequentialOutStream* stream = nullptr;
    const HRESULT status = callback.GetStream(index, &stream, askMode);
    // On failure the stream must still be null, and no further call is made.
    if (status != S_OK) {
        EXPECT_EQ(stream, nullptr);
        return status;
    }
    callback.PrepareOperation(askMode);
    // When the callback gives no stream, nothing is written, but the result is still reported; the
    // stream is released before that result.
    if (stream) {
        UINT32 written = 0;
        EXPECT_EQ(stream->Write(data.data(), static_cast<UINT32>(data.size()), &written), S_OK);
        EXPECT_EQ(written, data.size());
        stream->Release();
    }
    // Result 0 counts as no error, as CountsAndPrintsItemErrors shows for the others.
    return callback.SetOperationResult(0);
}

// A callback over a fake archive, its output folder inside a temporary
// folder so that anything written beside it shows.
class ExtractCallback : public ::testing::Test {
protected:
    void SetUp() override { CreateDirectoryA(output.c_str(), nullptr); }

    ComPtr<CArchiveExtractCallback> MakeCallback(FakeArchive& archive) {
        ComPtr<CArchiveExtractCallback> callback(new CArchiveExtractCallback);
        // Initialize prints, so its output is captured and dropped.
        ConsoleOutputOf([&] { callback->Initialize(&archive, WidenAnsi(output)); });
        return callback;
    }

    DWORD AttributesOf(const std::string& name) const {
        return GetFileAttributesA((output + "\\" + name).c_str());
    }

    // Must stay declared before output, because members initialise in order and output is built
    // from it.
    TempFolder folder;
    const std::string output = folder.File("out");
};

TEST_F(ExtractCallback, WritesItemsBelowTheOutputFolder) {
    FakeItem nameless;
    nameless.pathType = VT_EMPTY;
    // The item whose path is VT_EMPTY has no name and lands as "[Content]"; the folder item is
    // created with its parents.
    FakeArchive archive({File(L"a\\b\\c.txt"), nameless, Folder(L"dir\\sub"), File(L"top.txt")});
    ComPtr<CArchiveExtractCallback> callback = MakeCallback(archive);

    const std::string console = ConsoleOutputOf([&] {
        EXPECT_EQ(ExtractItem(*callback.Get(), 0, "nested"), S_OK);
        EXPECT_EQ(ExtractItem(*callback.Get(), 1, "no name"), S_OK);
        EXPECT_EQ(ExtractItem(*callback.Get(), 2, ""), S_OK);
        EXPECT_EQ(ExtractItem(*callback.Get(), 3, "top"), S_OK);
    });

    EXPECT_EQ(ReadFileBytes(output + "\\a\\b\\c.txt"), "nested");
    EXPECT_EQ(ReadFileBytes(output + "\\[Content]"), "no name");
    EXPECT_TRUE(DirectoryExists(output + "\\dir\\sub"));
    EXPECT_EQ(ReadFileBytes(output + "\\top.txt"), "top");
    // Each line is a verb padded to twelve characters, followed by the item path.
    EXPECT_EQ(console,
              "Extracting  a\\b\\c.txt\nExtracting  [Content]\nExtracting  dir\\sub\n"
              "Extracting  top.txt\n");
    EXPECT_EQ(callback->ErrorCount(), 0u);
}

TEST_F(ExtractCallback, TestAndSkipModesWriteNothing) {
    FakeArchive archive({File(L"tested.txt"), File(L"skipped.txt")});
    ComPtr<CArchiveExtractCallback> callback = MakeCallback(archive);

    const std::string console = ConsoleOutputOf([&] {
        // Test and skip modes announce the item but create nothing.
        EXPECT_EQ(ExtractItem(*callback.Get(), 0, "", kAskModeTest), S_OK);
        EXPECT_EQ(ExtractItem(*callback.Get(), 1, "", kAskModeSkip), S_OK);
    });

    EXPECT_FALSE(FileExists(output + "\\tested.txt"));
    EXPECT_FALSE(FileExists(output + "\\skipped.txt"));
    EXPECT_EQ(console, "Testing     tested.txt\nSkipping    skipped.txt\n");
}

// Each path would reach outside the output folder; none may be written.
TEST_F(ExtractCallback, RefusesItemsThatReachOutside) {
    // Parent steps with either separator or with padded names, plus rooted, drive-qualified,
    // drive-relative and UNC paths.
    const std::wstring paths[] = {
        L"..\\qx-escape.txt",  L"../qx-escape.txt",   L"a\\..\\..\\qx-escape.txt",
        L".. \\qx-escape.txt", L"...\\qx-escape.txt", L"\\qx-escape.txt",
        L"/qx-escape.txt",     L"C:\\qx-escape.txt",  L"C:qx-escape.txt",
        L"\\\\server\\share\\qx-escape.txt",
    };
    for (const std::wstring& path : paths) {
        // Each path is tried as a file item and as a folder item, each time with a fresh archive
        // and callback.
        for (const bool folderItem : {false, true}) {
            SCOPED_TRACE(NarrowToAnsi(path) + (folderItem ? " (folder)" : " (file)"));
            FakeArchive archive({folderItem ? Folder(path) : File(path)});
            ComPtr<CArchiveExtractCallback> callback = MakeCallback(archive);
            HRESULT status = S_OK;
            const std::string console =
                ConsoleOutputOf([&] { status = ExtractItem(*callback.Get(), 0, "escaped"); });
            EXPECT_EQ(status, E_ABORT);
            EXPECT_NE(console.find("Can not extract outside the output folder"), std::string::npos);
            // These are the three places an escaped item could land: beside the output folder, the
            // root of C: and the root of the current drive.
            EXPECT_EQ(GetFileAttributesA(folder.File("qx-escape.txt").c_str()), INVALID_FILE_ATTRIBUTES);
            EXPECT_EQ(GetFileAttributesA("C:\\qx-escape.txt"), INVALID_FILE_ATTRIBUTES);
            EXPECT_EQ(GetFileAttributesA("\\qx-escape.txt"), INVALID_FILE_ATTRIBUTES);
        }
    }
}

TEST_F(ExtractCallback, ReplacesAReadOnlyFile) {
    const std::string target = output + "\\old.txt";
    WriteFileBytes(target, "previous version");
    // The read-only attribute must not stop the replacement.
    ASSERT_TRUE(SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_READONLY));
    FakeArchive archive({File(L"old.txt")});
    ComPtr<CArchiveExtractCallback> callback = MakeCallback(archive);

    ConsoleOutputOf([&] { EXPECT_EQ(ExtractItem(*callback.Get(), 0, "new"), S_OK); });

    EXPECT_EQ(ReadFileBytes(target), "new");
    // Without a record nothing could put it back, so nothing is kept.
    EXPECT_EQ(FilesBelow(output), (FileContents{{"old.txt", "new"}}));
}

// With a record, a file in an item's place is moved aside; a failure puts
// every such file back, a success drops them, together with the backups an
// unfinished earlier run left.
TEST_F(ExtractCallback, KeepsReplacedFilesUntilTheOutcomeIsKnown) {
    struct Case {
        const char* name;
        FileContents earlier;
        std::vector<std::pair<std::wstring, std::string>> items;
        bool succeeded;
        FileContents after;
    };
    const FileContents earlier = {{"a.txt", "earlier"}};
    const FileContents leftovers = {
        {"a.txt", "earlier"}, {"a.txt.1.qxold", "older"}, {"a.txt.2.qxold", "oldest"}};
    const Case cases[] = {
        {"replaced, then success", earlier, {{L"a.txt", "new"}}, true, {{"a.txt", "new"}}},
        {"replaced, then failure", earlier, {{L"a.txt", "new"}}, false, earlier},
        {"an earlier run's backups, then success", leftovers, {{L"a.txt", "new"}}, true,
         {{"a.txt", "new"}}},
        {"an earlier run's backups, then failure", leftovers, {{L"a.txt", "new"}}, false,
         leftovers},
        // In other letter case: still the same file.
        {"an item named like a backup, then success", earlier,
         {{L"a.txt", "new"}, {L"A.TXT.1.QXOLD", "item"}}, true,
         {{"a.txt", "new"}, {"A.TXT.1.QXOLD", "item"}}},
        {"an item named like a backup, then failure", earlier,
         {{L"a.txt", "new"}, {L"a.txt.1.qxold", "item"}}, false, earlier},
        {"an item given twice, then success", earlier, {{L"a.txt", "first"}, {L"a.txt", "second"}},
         true, {{"a.txt", "second"}}},
        {"an item given twice, then failure", earlier, {{L"a.txt", "first"}, {L"a.txt", "second"}},
         false, earlier},
        {"a new item given twice, then failure", {}, {{L"a.txt", "first"}, {L"a.txt", "second"}},
         false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own temporary folder, so backups from one case cannot meet the next.
        TempFolder caseFolder;
        const std::string caseOutput = caseFolder.File("out");
        ASSERT_TRUE(CreateDirectoryA(caseOutput.c_str(), nullptr));
        for (const auto& [name, content] : c.earlier) {
            WriteFileBytes(caseOutput + "\\" + name, content);
        }
        std::vector<FakeItem> items;
        for (const auto& item : c.items) items.push_back(File(item.first));
        FakeArchive archive(items);
        ComPtr<CArchiveExtractCallback> callback(new CArchiveExtractCallback);
        CInstallJournal journal;  // in memory: the take-back of a failed run
        CCreationRecord record;
        // The journal hears of each move and creation through the record, and this is what
        // TakeBackRecords later undoes.
        record.SetListener(&journal);
        callback->SetCreationRecord(&record);
        ConsoleOutputOf([&] {
            callback->Initialize(&archive, WidenAnsi(caseOutput));
            for (UINT32 index = 0; index < c.items.size(); ++index) {
                EXPECT_EQ(ExtractItem(*callback.Get(), index, c.items[index].second), S_OK);
            }
        });

        // The test decides the outcome: success drops the backups, and failure takes back every
        // journal record of this run.
        if (c.succeeded) {
            record.DiscardBackups();
        } else {
            TakeBackRecords(journal.RunRecords());
        }
        EXPECT_EQ(FilesBelow(caseOutput), c.after);
    }
}

TEST_F(ExtractCallback, FailsWhereAHeldFileCannotBeMovedAside) {
    const std::string target = output + "\\held.txt";
    WriteFileBytes(target, "earlier");
    FakeArchive archive({File(L"held.txt")});
    ComPtr<CArchiveExtractCallback> callback = MakeCallback(archive);
    CCreationRecord record;
    callback->SetCreationRecord(&record);

    HRESULT status = S_OK;
    std::string console;
    {
        // Open without sharing its deletion, as a running program may hold it.
        UniqueHandle held(CreateFileA(target.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(held);
        // Extraction runs while the handle is open; the end of the block closes it before the
        // checks and the folder's cleanup.
        console = ConsoleOutputOf([&] { status = ExtractItem(*callback.Get(), 0, "new"); });
    }

    EXPECT_EQ(status, E_ABORT);
    // The message ends with the target path and no newline.
    EXPECT_EQ(console, "Error: \nCan not delete output file\n" + target);
    EXPECT_EQ(FilesBelow(output), (FileContents{{"held.txt", "earlier"}}));
    // Nothing was moved aside, so the record lists no replaced file.
    EXPECT_TRUE(record.Replaced().empty());
}

// A library that a running program has mapped can be renamed but not
// deleted: its backup is left to Windows to delete when it next starts.
TEST_F(ExtractCallback, LeavesABackupWindowsCannotDeleteNowForItsNextStart) {
    const std::string library = output + "\\mapped.dll";
    ASSERT_TRUE(CopyFileA(FixturePath("library/7zTmp.dll").c_str(), library.c_str(), TRUE));
    // Saves the pending rename list now and puts it back when the test ends, since the test adds
    // to it.
    ScopedPendingRenames pendingRenames;
    CCreationRecord record;
    {
        const HMODULE mapped = LoadLibraryA(library.c_str());
        ASSERT_NE(mapped, nullptr);
        FakeArchive archive({File(L"mapped.dll")});
        ComPtr<CArchiveExtractCallback> callback = MakeCallback(archive);
        callback->SetCreationRecord(&record);
        ConsoleOutputOf([&] { EXPECT_EQ(ExtractItem(*callback.Get(), 0, "new library"), S_OK); });
        // Backups are dropped while the library is still mapped, so the delete cannot happen now
        // and is left for the next start; only after that is the library freed.
        record.DiscardBackups();
        FreeLibrary(mapped);
    }

    // The first backup of mapped.dll is mapped.dll.1.qxold.
    const std::string backup = library + ".1.qxold";
    EXPECT_TRUE(FileExists(backup));
    EXPECT_TRUE(pendingRenames.DeletesAtNextStart(backup));
    // Not EXPECT_EQ: a failure would print the whole library.
    EXPECT_TRUE(ReadFileBytes(library) == "new library");
}

TEST_F(ExtractCallback, FailsWhereAFolderStandsForAFile) {
    ASSERT_TRUE(CreateDirectoryA((output + "\\taken").c_str(), nullptr));
    FakeArchive archive({File(L"taken")});
    ComPtr<CArchiveExtractCallback> callback = MakeCallback(archive);

    HRESULT status = S_OK;
    const std::string console = ConsoleOutputOf([&] { status = ExtractItem(*callback.Get(), 0, "x"); });

    EXPECT_EQ(status, E_ABORT);
    // A folder in the file's place gives the same failure as a held file and is left standing.
    EXPECT_EQ(console, "Error: \nCan not delete output file\n" + output + "\\taken");
    EXPECT_TRUE(DirectoryExists(output + "\\taken"));
}

TEST_F(ExtractCallback, AppliesWindowsAttributesOfUnixArchivesAsTheLow14Bits) {
    struct Case {
        const wchar_t* name;
        VARTYPE type;
        UINT32 attributes;
        bool readOnly;
    };
    // The low 14 bits are 0x3FFF. Both 0x80000021 and 0x21 keep 0x21, whose bit 0x1 is
    // FILE_ATTRIBUTE_READONLY, while 0x81248000 keeps 0, since 0x8000 is bit 15.
    const Case cases[] = {
        {L"unix-readonly.txt", VT_UI4, 0x80000021, true},
        {L"windows-readonly.txt", VT_UI4, 0x00000021, true},
        {L"unix-archive.txt", VT_UI4, 0x80000020, false},
        {L"mode-only.txt", VT_UI4, 0x81240000 | 0x8000, false},
        {L"no-attributes.txt", VT_EMPTY, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(NarrowToAnsi(c.name));
        FakeItem item = File(c.name);
        // VT_EMPTY gives the item no attributes property at all.
        item.attributesType = c.type;
        item.attributes = c.attributes;
        FakeArchive archive({item});
        ComPtr<CArchiveExtractCallback> callback = MakeCallback(archive);

        ConsoleOutputOf([&] { EXPECT_EQ(ExtractItem(*callback.Get(), 0, "data"), S_OK); });

        const DWORD attributes = AttributesOf(NarrowToAnsi(c.name));
        ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ((attributes & FILE_ATTRIBUTE_READONLY) != 0, c.readOnly);
    }
}

TEST_F(ExtractCallback, RestoresModificationTimesOfFilesOnly) {
    FakeItem file = File(L"timed.txt");
    file.time = FixtureTime();
    file.timeType = VT_FILETIME;
    FakeItem folderItem = Folder(L"timed-folder");
    folderItem.time = FixtureTime();
    folderItem.timeType = VT_FILETIME;
    FakeArchive archive({file, folderItem});
    ComPtr<CArchiveExtractCallback> callback = MakeCallback(archive);

    ConsoleOutputOf([&] {
        EXPECT_EQ(ExtractItem(*callback.Get(), 0, "timed"), S_OK);
        EXPECT_EQ(ExtractItem(*callback.Get(), 1, ""), S_OK);
    });

    EXPECT_TRUE(SameTime(FileTimeOf(output + "\\timed.txt"), FixtureTime()));
    // Only files take the archive's time; the folder's time stays different from it.
    EXPECT_FALSE(SameTime(FileTimeOf(output + "\\timed-folder"), FixtureTime()));
}

TEST_F(ExtractCallback, RefusesPropertiesOfAnUnexpectedType) {
    FakeItem numberPath = File(L"unused");
    // A path given as a number and attributes given as text both fail the item with E_FAIL before
    // anything is written.
    numberPath.pathType = VT_UI4;
    FakeItem textAttributes = File(L"text-attributes.txt");
    textAttributes.attributesType = VT_BSTR;
    FakeArchive archive({numberPath, textAttributes});
    ComPtr<CArchiveExtractCallback> callback = MakeCallback(archive);

    EXPECT_EQ(ExtractItem(*callback.Get(), 0, ""), E_FAIL);
    EXPECT_EQ(ExtractItem(*callback.Get(), 1, ""), E_FAIL);
    EXPECT_FALSE(FileExists(output + "\\text-attributes.txt"));
}

TEST_F(ExtractCallback, CountsAndPrintsItemErrors) {
    FakeArchive archive({File(L"damaged.txt")});
    ComPtr<CArchiveExtractCallback> callback = MakeCallback(archive);
    struct Case {
        INT32 result;
        const char* output;
    };
    // Results 1 to 8 have names; any other result prints its number as an unsigned 32-bit value,
    // so -1 shows as 4294967295.
    const Case cases[] = {
        {1, "  :  Error : Unsupported Method\n"},
        {2, "  :  Error : Data Error\n"},
        {3, "  :  Error : CRC Failed\n"},
        {4, "  :  Error : Unavailable data\n"},
        {5, "  :  Error : Unexpected end of data\n"},
        {6, "  :  Error : There are some data after the end of the payload data\n"},
        {7, "  :  Error : Is not archive\n"},
        {8, "  :  Error : Headers Error\n"},
        {9, "  :  Error #9\n"},
        {-1, "  :  Error #4294967295\n"},
    };
    // One callback is reused, so the count grows by one per case.
    UINT64 expectedErrors = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        // Every non-zero result adds one to ErrorCount, while SetOperationResult still returns
        // S_OK.
        EXPECT_EQ(ConsoleOutputOf([&] { EXPECT_EQ(callback->SetOperationResult(c.result), S_OK); }),
                  c.output);
        EXPECT_EQ(callback->ErrorCount(), ++expectedErrors);
    }
}

TEST(WholePercent, TruncatesTheSinglePrecisionQuotient) {
    struct Case {
        std::uint64_t completed;
        std::uint64_t total;
        unsigned percent;
    };
    // 2^25 + 1 needs 26 significant bits, more than a float's 24, so it rounds to 2^25; (large -
    // 1) / large then computes as 1.0 and gives 100, not 99.
    const std::uint64_t large = (std::uint64_t{1} << 25) + 1;
    // 5 / 1000 is 0.5 percent and truncates to 0, while 999 / 1000 gives 99.
    const Case cases[] = {
        {0, 1000, 0},   {5, 1000, 0},           {10, 1000, 1},        {999, 1000, 99},
        {1000, 1000, 100}, {large - 1, large, 100}, {large / 2, large, 50},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WholePercent(c.completed, c.total), c.percent) << c.completed << "/" << c.total;
    }
}

class ExtractProgress : public ::testing::Test {
protected:
    void SetUp() override {
        // Recorded percents are cleared first, since the ArchiveExtractor instance and the
        // recording outlive each test.
        ClearRecordedPercents();
        ArchiveExtractor::Instance().SetProgressCallback(&RecordPercent);
        callback->SetProgressSink(&ArchiveExtractor::Instance());
        callback->SetTotal(1000);
    }
    // Progress is switched off again so the shared instance does not report in later tests.
    void TearDown() override { ArchiveExtractor::Instance().SetProgressEnabled(false); }

    void Complete(UINT64 completed) { EXPECT_EQ(callback->SetCompleted(&completed), S_OK); }

    ComPtr<CArchiveExtractCallback> callback{new CArchiveExtractCallback};
};

// 100 is left to the driver, which knows when every item is out.
TEST_F(ExtractProgress, ReportsEachNewWholePercentUpTo99) {
    // The percents run 0, 0, 1, 1, 50, 99, 100, 100: 0 is never reported, repeats are dropped and
    // 100 is left out.
    for (const UINT64 completed : {0, 5, 10, 10, 500, 999, 1000, 1000}) Complete(completed);
    EXPECT_EQ(RecordedPercents(), (std::vector<int>{1, 50, 99}));
}

TEST_F(ExtractProgress, ReportsNothingWhileDisabled) {
    ArchiveExtractor::Instance().SetProgressEnabled(false);
    for (const UINT64 completed : {10, 500, 1000}) Complete(completed);
    EXPECT_TRUE(RecordedPercents().empty());
}

TEST_F(ExtractProgress, ReportsNothingWithoutATotal) {
    callback->SetTotal(0);
    // With a total of 0, nothing is reported for any amount completed.
    Complete(0);
    Complete(10);
    EXPECT_TRUE(RecordedPercents().empty());
}

TEST_F(ExtractProgress, ReportsNothingWithoutASink) {
    callback->SetProgressSink(nullptr);
    for (const UINT64 completed : {10, 500, 1000}) Complete(completed);
    EXPECT_TRUE(RecordedPercents().empty());
}

TEST(ArchiveCallbacks, GiveThePasswordOnlyWhenTheyHaveOne) {
    ComPtr<CArchiveExtractCallback> extractCallback(new CArchiveExtractCallback);
    // The password is given as text and must come back unchanged as a BSTR, which the caller
    // frees.
    extractCallback->SetPassword(true, L"k3vdq8xwm2hzt7rjb5nyc4pflg");
    BSTR password = nullptr;
    ASSERT_EQ(extractCallback->CryptoGetTextPassword(&password), S_OK);
    EXPECT_EQ(std::wstring(password, SysStringLen(password)), L"k3vdq8xwm2hzt7rjb5nyc4pflg");
    SysFreeString(password);

    // Without a password the call aborts and prints an error instead of giving an empty password.
    extractCallback->SetPassword(false, std::wstring());
    std::string console =
        ConsoleOutputOf([&] { EXPECT_EQ(extractCallback->CryptoGetTextPassword(&password), E_ABORT); });
    EXPECT_EQ(console, "Error: \nPassword is not defined\n");

    // The open callback has no password set at all and answers the same way.
    ComPtr<CArchiveOpenCallback> openCallback(new CArchiveOpenCallback);
    console = ConsoleOutputOf([&] { EXPECT_EQ(openCallback->CryptoGetTextPassword(&password), E_ABORT); });
    EXPECT_EQ(console, "Error: \nPassword is not defined\n");
}

TEST(ArchiveCallbacks, AnswerOnlyTheirPasswordInterface) {
    ComPtr<CArchiveExtractCallback> extractCallback(new CArchiveExtractCallback);
    ComPtr<CArchiveOpenCallback> openCallback(new CArchiveOpenCallback);
    IUnknown* const objects[] = {static_cast<IArchiveExtractCallback*>(extractCallback.Get()),
                                 static_cast<IArchiveOpenCallback*>(openCallback.Get())};
    for (IUnknown* object : objects) {
        // Both callbacks answer IUnknown and the password interface, each time with a reference
        // that the test releases.
        for (const GUID& iid : {kIidUnknown, kIidCryptoGetTextPassword}) {
            void* answer = nullptr;
            ASSERT_EQ(object->QueryInterface(iid, &answer), S_OK);
            ASSERT_NE(answer, nullptr);
            static_cast<IUnknown*>(answer)->Release();
        }
        // The out pointer starts non-null, to show that a refused query clears it.
        void* answer = &answer;
        EXPECT_EQ(object->QueryInterface(kIidInArchive, &answer), E_NOINTERFACE);
        EXPECT_EQ(answer, nullptr);
    }
}

}  // namespace
