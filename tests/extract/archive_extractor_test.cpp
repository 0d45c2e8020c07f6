/*
 * Drives the singleton ArchiveExtractor end to end against fixture archives and the shipped
 * installer, checking extracted trees, console messages, return codes and the percents sent to the
 * progress callback. The Extraction fixture resets the singleton's library path, progress callback
 * and INI entries before each test and turns progress off after it, since the extractor's settings
 * outlive any single test. Each test extracts into a fresh "install" folder inside its own
 * TempFolder. Snapshot compares whole trees, and a creation record feeding an install journal
 * covers putting earlier files back after a failed run.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "actions/install_journal.h"
#include "actions/journal_rollback.h"
#include "config/ini_info_manager.h"
#include "config/payload_locator.h"
#include "extract/archive_extractor.h"
#include "extract/archive_password.h"
#include "extract/creation_record.h"
#include "extract/file_system.h"
#include "platform/ansi_text.h"
#include "platform/file_utils.h"
#include "platform/unique_handle.h"
#include "tests/extract/extract_test_support.h"
#include "tests/extract/tree_snapshot.h"
#include "tests/support/test_support.h"

namespace {

// One mebibyte, 1,048,576 bytes; the sizes and offsets below are multiples or halves of it.
constexpr std::int64_t MiB = 1 << 20;
// Added to the payload start that FindPayloadStart reports, this gives the offset where the
// signature must sit in setup.exe.
constexpr std::int64_t kShippedDistance = 432128;
// The six signature bytes that BytesAt must find where the archive begins.
const std::string kSignature("7z\xBC\xAF\x27\x1C", 6);

// Returns up to `count` bytes from `offset`, or an empty string when the file cannot be opened.
// Resizing to what fread delivered makes a short read come back shorter, so it cannot compare
// equal to the full signature.
std::string BytesAt(const std::string& path, std::int64_t offset, std::size_t count) {
    std::string bytes(count, '\0');
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return std::string();
    _fseeki64(file, offset, SEEK_SET);
    bytes.resize(std::fread(&bytes[0], 1, count, file));
    std::fclose(file);
    return bytes;
}

class Extraction : public ::testing::Test {
protected:
    // Leaves the INI manager holding only the offset-flag entry, points the singleton at the
    // fixture library and registers RecordPercent, which also switches progress on (see the
    // settings test). CreateDirectoryA fails if the folder already exists, so the assert also
    // shows the output folder was new.
    void SetUp() override {
        CIniInfoManager::Instance().ClearEntries();
        CIniInfoManager::Instance().AddEntry("OFFSET_FLAG", "flag", "QX7zOffset");
        extractor.SetLibraryPath(FixturePath("library/7zTmp.dll"));
        extractor.SetProgressCallback(&RecordPercent);
        ClearRecordedPercents();
        ASSERT_TRUE(CreateDirectoryA(output.c_str(), nullptr));
    }
    void TearDown() override {
        // Progress is switched off again because the extractor is a singleton, and other tests use
        // it without registering a callback of their own.
        extractor.SetProgressEnabled(false);
        CIniInfoManager::Instance().ClearEntries();
    }

    // Extracts into `output`; the console text lands in `console`.
    int Extract(const std::string& archive, std::int64_t offset,
                const std::string& password = kArchivePassword) {
        int result = 1;
        // Standard output is captured around the call, so any error text the extractor prints
        // lands in `console` for the checks.
        console = ConsoleOutputOf(
            [&] { result = extractor.Extract(WidenAnsi(archive), output, offset, password); });
        return result;
    }

    // The failure tests use this to show that no 100 was reported when extraction did not finish.
    bool Reported100() const {
        for (const int percent : RecordedPercents()) {
            if (percent == 100) return true;
        }
        return false;
    }

    // A reference to the process-wide instance, so settings made here persist into other tests
    // unless they are reset.
    ArchiveExtractor& extractor = ArchiveExtractor::Instance();
    TempFolder folder;
    // Initialised after `folder`, in declaration order; the folder itself is made in SetUp.
    const std::string output = folder.File("install");
    std::string console;
};

// The installer as shipped: header number 432,128 bytes before the archive.
// Also shows what each kind of item becomes, and that a read-only file
// already at the destination is replaced.
TEST_F(Extraction, ExtractsTheShippedLayoutFaithfully) {
    const std::string installer = FixturePath("setup.exe");
    const std::int64_t archiveStart = FindPayloadStart(WidenAnsi(installer));
    ASSERT_GT(archiveStart, 0);
    // Confirms the fixture really has the shipped layout, so a wrong fixture fails here rather
    // than during extraction.
    ASSERT_EQ(BytesAt(installer, archiveStart + kShippedDistance, 6), kSignature);
    const std::string replaced = output + "\\replaced.txt";
    WriteFileBytes(replaced, "from an earlier version");
    ASSERT_TRUE(SetFileAttributesA(replaced.c_str(), FILE_ATTRIBUTE_READONLY));

    int result = 1;
    console = ConsoleOutputOf(
        [&] { result = ExtractPayload(WidenAnsi(installer), output, archiveStart); });
    ASSERT_EQ(result, EXTRACT_OK) << console;

    const std::map<std::string, TreeEntry> product = Snapshot(FixturePath("product"));
    const std::map<std::string, TreeEntry> extracted = Snapshot(output);
    // Equal counts, with every product path found below, mean both trees hold the same paths.
    // Since replaced.txt was already in the output, the product must hold it too.
    ASSERT_EQ(extracted.size(), product.size());
    for (const auto& [path, expected] : product) {
        SCOPED_TRACE(path);
        const auto found = extracted.find(path);
        ASSERT_NE(found, extracted.end());
        const TreeEntry& entry = found->second;
        EXPECT_EQ(entry.folder, expected.folder);
        // EXPECT_TRUE prints no contents on a mismatch, where EXPECT_EQ would dump the megabytes
        // of big.bin.
        EXPECT_TRUE(entry.bytes == expected.bytes);
        // Times come back on files only; folders keep the time of their making.
        EXPECT_EQ(SameTime(entry.time, FixtureTime()), !entry.folder);
        // Only readonly.txt stays read-only; replaced.txt, marked read-only above, loses that
        // attribute along with its old content.
        EXPECT_EQ((entry.attributes & FILE_ATTRIBUTE_READONLY) != 0, path == "readonly.txt");
    }
    EXPECT_TRUE(extracted.count("程序\\数据\\说明.txt"));
    EXPECT_TRUE(extracted.count("nested\\deeper\\deepest\\leaf.txt"));
    EXPECT_EQ(extracted.at("empty.txt").bytes.size(), 0u);
    // big.bin must come out larger than 4,194,304 bytes, so a large item is written whole.
    EXPECT_GT(extracted.at("big.bin").bytes.size(), static_cast<std::size_t>(4 * MiB));

    // The percent only rises; the callback stops at 99, the driver adds 100.
    const std::vector<int> percents = RecordedPercents();
    // At least two percents are needed so that there is a value before the final 100 to compare
    // with.
    ASSERT_GE(percents.size(), 2u);
    // The percents must rise strictly, so a repeat such as 40, 40 fails just as a fall such as 60,
    // 50 does.
    for (std::size_t i = 1; i < percents.size(); ++i) EXPECT_LT(percents[i - 1], percents[i]);
    EXPECT_EQ(percents.back(), 100);
    EXPECT_LE(percents[percents.size() - 2], 99);
}

// An earlier version in the output folder, with the user's own file and a
// backup that an unfinished run left. A complete extraction leaves the new
// version and the user's file, nothing else; after a failed one the record
// puts back exactly what was there, contents, times and attributes.
TEST_F(Extraction, UpgradesOverEarlierFilesOrPutsThemBack) {
    struct Case {
        const char* name;
        std::string archive;
        const char* heldFile;  // open without sharing while extracting, or null
        int result;
    };
    // partial.7z serves both failing cases: once its damaged last item stops the run, once a held
    // file blocks a replacement.
    const Case cases[] = {
        {"complete", FixturePath("setup.exe"), nullptr, EXTRACT_OK},
        {"last item damaged", FixturePath("partial.7z"), nullptr, EXTRACT_ERR_EXTRACT},
        {"a file held open", FixturePath("partial.7z"), "shared\\added.txt", EXTRACT_ERR_EXTRACT},
    };
    // Files of both archives, and one of neither.
    const char* const earlierFiles[] = {"replaced.txt", "big.bin", "程序\\数据\\说明.txt",
                                        "top.txt", "shared\\added.txt", "notes.txt"};
    // A backup left by an unfinished run. A complete run must leave no such file, and a failed one
    // must keep it.
    const std::string leftover = "replaced.txt.1.qxold";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets the output so that each case starts from the same earlier tree.
        ASSERT_TRUE(DeleteDirectoryTree(output, false));
        for (const char* name : earlierFiles) {
            const std::string path = output + "\\" + name;
            // Makes the file's folders first, e.g. 程序\数据 for 说明.txt and shared for added.txt.
            CreateFolderWithParents(WidenAnsi(path.substr(0, path.rfind('\\'))));
            WriteFileBytes(path, std::string("earlier ") + name);
            // The earlier time differs from the fixture time, so a file put back with the wrong
            // time shows up in the snapshot.
            SetLastWriteTime(path, EarlierVersionTime());
        }
        WriteFileBytes(output + "\\" + leftover, "from a run that did not finish");
        // Read-only earlier files show that replacement is not blocked by the attribute and that a
        // file put back regains it.
        for (const char* readOnly : {"replaced.txt", "top.txt"}) {
            const std::string path = output + "\\" + readOnly;
            ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
        }
        // Taken after contents, times and attributes are all set, so it is the exact state that a
        // failed run must restore.
        const std::map<std::string, TreeEntry> before = Snapshot(output);

        CInstallJournal journal;  // in memory: the take-back of a failed run
        CCreationRecord record;
        // The journal hears each change the record notes, and its run records are what
        // TakeBackRecords later undoes.
        record.SetListener(&journal);
        {
            // The handle lives only in this block, so it is closed before the take-back below
            // needs to touch the file.
            UniqueHandle held;
            if (c.heldFile != nullptr) {
                const std::string path = output + "\\" + c.heldFile;
                // FILE_SHARE_READ alone denies write and delete sharing, so the extractor cannot
                // remove or replace this file while it is open.
                held.Reset(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
                ASSERT_TRUE(held);
            }
            // The record is local to this iteration, so the singleton is cleared right after.
            // Otherwise a later extraction would use a dangling pointer.
            extractor.SetCreationRecord(&record);
            EXPECT_EQ(Extract(c.archive, 0), c.result) << console;
            extractor.SetCreationRecord(nullptr);
        }
        // On success the backups of replaced files are dropped, so the expected tree holds none.
        if (c.result == EXTRACT_OK) record.DiscardBackups();

        std::map<std::string, TreeEntry> expected = before;
        if (c.result == EXTRACT_OK) {
            // The leftover backup is expected to be gone. Each product entry overrides the earlier
            // entry of the same path, while earlier entries the product lacks, such as notes.txt,
            // stay as they were.
            expected.erase(leftover);
            for (const auto& [path, entry] : Snapshot(FixturePath("product"))) {
                expected[path] = entry;
            }
        } else {
            // At least one earlier file was replaced before the failure, so the take-back has real
            // work to do.
            EXPECT_FALSE(record.Replaced().empty());
            if (c.heldFile != nullptr) {
                EXPECT_NE(console.find(std::string("Can not delete output file\n") + output + "\\" +
                                       c.heldFile),
                          std::string::npos)
                    << console;
            }
            // Undoes this run from the journal, after which the tree must equal `before`, leftover
            // backup included.
            TakeBackRecords(journal.RunRecords());
        }
        EXPECT_EQ(Snapshot(output), expected);
    }
}

// Zero and negative offsets all behave like zero. The minimum int64 is included because it has no
// positive counterpart, so negating it would overflow.
TEST_F(Extraction, OffsetsUpToZeroSearchFromTheFileStart) {
    for (const std::int64_t offset : {std::int64_t{0}, std::int64_t{-1},
                                      std::numeric_limits<std::int64_t>::min()}) {
        SCOPED_TRACE(offset);
        EXPECT_EQ(Extract(FixturePath("setup.exe"), offset), EXTRACT_OK) << console;
        EXPECT_TRUE(FileExists(output + "\\程序\\数据\\说明.txt"));
        // Empties the output so the next offset's existence check cannot pass on this run's file.
        DeleteDirectoryTree(output, false);
    }
}

TEST_F(Extraction, FindsTheArchiveOnlyWithinEightMebibytesAfterTheOffset) {
    const std::string installer = FixturePath("setup.exe");
    // The absolute offset of the signature inside setup.exe.
    const std::int64_t signature = FindPayloadStart(WidenAnsi(installer)) + kShippedDistance;
    struct Case {
        std::string archive;
        std::int64_t offset;
        int result;
    };
    // padded.7z holds its archive after 9 MiB of zeros.
    const Case cases[] = {
        {installer, signature, EXTRACT_OK},
        {installer, signature + 1, EXTRACT_ERR_OPEN_ARCHIVE},
        {FixturePath("padded.7z"), 0, EXTRACT_ERR_OPEN_ARCHIVE},
        {FixturePath("padded.7z"), MiB / 2, EXTRACT_ERR_OPEN_ARCHIVE},
        {FixturePath("padded.7z"), 2 * MiB, EXTRACT_OK},
    };
    // Starting at the signature, the search succeeds; one byte past it, the signature lies behind
    // the offset. In padded.7z the archive starts at 9 MiB. From 0 the window ends at 8 MiB and
    // from MiB/2 at 8.5 MiB, both short of it, while from 2 MiB it reaches 10 MiB and takes in 9
    // MiB.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.archive + " from " + std::to_string(c.offset));
        EXPECT_EQ(Extract(c.archive, c.offset), c.result) << console;
        if (c.result == EXTRACT_ERR_OPEN_ARCHIVE) {
            // A failed search prints exactly this text, with nothing before or after it.
            EXPECT_EQ(console, "Error: \nCan not open file as archive\n" + c.archive);
        }
    }
}

TEST_F(Extraction, EachFailingStepGivesItsCode) {
    char system[MAX_PATH] = {};
    // version.dll from the system folder is a real library that has no CreateObject export.
    GetSystemDirectoryA(system, MAX_PATH);
    struct Case {
        const char* name;
        std::string library;
        std::string archive;
        std::string password;
        int result;
        std::string consoleText;
    };
    const std::string library = FixturePath("library/7zTmp.dll");
    const std::string small = FixturePath("small.7z");
    const Case cases[] = {
        {"missing library", folder.File("absent\\7zTmp.dll"), small, kArchivePassword,
         EXTRACT_ERR_LOAD_LIBRARY, "Error: \nCan not load 7-zip library\n"},
        {"library without CreateObject", std::string(system) + "\\version.dll", small,
         kArchivePassword, EXTRACT_ERR_NO_ENTRY, "Error: \nCan not get CreateObject\n"},
        {"missing archive", library, FixturePath("absent.7z"), kArchivePassword,
         EXTRACT_ERR_OPEN_FILE, "Error: \nCan not open archive file\n" + FixturePath("absent.7z")},
        {"encrypted headers", library, FixturePath("encrypted-headers.7z"), kArchivePassword,
         EXTRACT_ERR_OPEN_ARCHIVE, "Password is not defined"},
        {"empty password", library, small, "", EXTRACT_ERR_EXTRACT, "Password is not defined"},
        {"wrong password", library, FixturePath("wrong-password.7z"), kArchivePassword,
         EXTRACT_ERR_EXTRACT, "Error: \nExtract Error\n"},
        {"damaged item", library, FixturePath("corrupt.7z"), kArchivePassword, EXTRACT_ERR_EXTRACT,
         "  :  Error : CRC Failed\n"},
    };
    // The cases follow the extractor's steps: loading the library, finding CreateObject, opening
    // the file, opening it as an archive, then extracting. The empty-password case gets through
    // opening and fails only in extraction.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case so that Reported100 looks only at this case's percents.
        ClearRecordedPercents();
        // Changes the singleton's library for this case; SetUp sets the fixture library again for
        // the next test.
        extractor.SetLibraryPath(c.library);
        EXPECT_EQ(Extract(c.archive, 0, c.password), c.result) << console;
        // The listed text only has to appear somewhere in the captured output.
        EXPECT_NE(console.find(c.consoleText), std::string::npos) << console;
        EXPECT_FALSE(Reported100());
    }
}

TEST_F(Extraction, FailsWhereAFolderStandsForAFile) {
    // A folder with the name of the archive's file blocks small.txt. Deleting it fails, and
    // extraction stops with the extract error.
    ASSERT_TRUE(CreateDirectoryA((output + "\\small.txt").c_str(), nullptr));
    EXPECT_EQ(Extract(FixturePath("small.7z"), 0), EXTRACT_ERR_EXTRACT);
    EXPECT_NE(console.find("Can not delete output file"), std::string::npos) << console;
    EXPECT_FALSE(Reported100());
}

TEST_F(Extraction, RefusesItemsThatReachOutsideTheOutputFolder) {
    struct Case {
        const char* archive;
        std::string escaped;
    };
    const Case cases[] = {
        {"escape-parent.7z", folder.File("qx-escape-parent.txt")},
        {"escape-nested-parent.7z", folder.File("qx-escape-nested.txt")},
        {"escape-rooted.7z", "\\qx-escape-rooted.txt"},
        {"escape-drive.7z", "C:\\qx-escape-drive.txt"},
        {"escape-drive-relative.7z", "C:qx-escape-relative.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.archive);
        EXPECT_EQ(Extract(FixturePath(c.archive), 0), EXTRACT_ERR_EXTRACT);
        EXPECT_NE(console.find("Can not extract outside the output folder"), std::string::npos);
        // INVALID_FILE_ATTRIBUTES means nothing was created at the escaped place.
        EXPECT_EQ(GetFileAttributesA(c.escaped.c_str()), INVALID_FILE_ATTRIBUTES);
    }
    // After all five archives the output is still empty, so a refused item is not written inside
    // it either.
    EXPECT_TRUE(Snapshot(output).empty());
}

TEST_F(Extraction, WritesAnItemWithoutPathAsContent) {
    EXPECT_EQ(Extract(FixturePath("nameless.7z"), 0), EXTRACT_OK) << console;
    // An item with no path is written under the name [Content] in the output folder.
    EXPECT_EQ(ReadFileBytes(output + "\\[Content]"), "nameless content\n");
}

TEST_F(Extraction, ReportsNoPercentWhileProgressIsDisabled) {
    // Progress is disabled after SetUp's callback registration switched it on, so no percent at
    // all may arrive.
    extractor.SetProgressEnabled(false);
    EXPECT_EQ(Extract(FixturePath("small.7z"), 0), EXTRACT_OK) << console;
    EXPECT_TRUE(RecordedPercents().empty());
}

TEST_F(Extraction, Reports100ForAnArchiveWithoutData) {
    EXPECT_EQ(Extract(FixturePath("hollow.7z"), 0), EXTRACT_OK) << console;
    // An archive holding only an empty file and a folder has no bytes to count, so its single
    // percent is the final 100.
    EXPECT_EQ(RecordedPercents(), std::vector<int>{100});
    EXPECT_TRUE(FileExists(output + "\\empty.txt"));
    EXPECT_TRUE(DirectoryExists(output + "\\folder"));
}

// Uses the singleton directly, outside the fixture; the next fixture test's SetUp restores the
// library path changed here.
TEST(ArchiveExtractorSettings, KeepTheLibraryPathWidenedAndSwitchProgressOn) {
    ArchiveExtractor& extractor = ArchiveExtractor::Instance();
    // The locale is saved to show that widening the path leaves it as it was.
    const std::string locale = std::setlocale(LC_ALL, nullptr);
    extractor.SetLibraryPath("D:\\安装\\7zTmp.dll");
    // The narrow path is widened with the ANSI code page, so 安装 becomes U+5B89 U+88C5.
    EXPECT_EQ(extractor.GetLibraryPath(), L"D:\\\x5B89\x88C5\\7zTmp.dll");
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), locale);

    extractor.SetProgressEnabled(false);
    // Registering a callback returns 0 and switches progress on, even though it was switched off
    // just before.
    EXPECT_EQ(extractor.SetProgressCallback(&RecordPercent), 0);
    EXPECT_TRUE(extractor.ProgressEnabled());
    extractor.SetProgressEnabled(false);
    EXPECT_FALSE(extractor.ProgressEnabled());
}

}  // namespace
