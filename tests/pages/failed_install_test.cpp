/*
 * Checks that a failed extraction into an install folder can be undone without touching what the
 * user already had there. Each test extracts an archive whose last item is damaged while a
 * CCreationRecord notes the files, replaced files and folders it makes. When a CInstallJournal is
 * set as the record's listener after BeginRun, RemoveFailedInstall is handed that journal to roll
 * the extraction back. Snapshot captures the folder before and after so that contents, times and
 * attributes can be compared, and Tree and Relative turn paths into sets of names relative to the
 * install folder.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "actions/install_journal.h"
#include "extract/archive_extractor.h"
#include "extract/creation_record.h"
#include "extract/extract_result.h"
#include "pages/failed_install_cleanup.h"
#include "platform/ansi_text.h"
#include "platform/file_utils.h"
#include "tests/extract/fixture_path.h"
#include "tests/extract/tree_snapshot.h"
#include "tests/support/test_support.h"

namespace {

// Every file and folder below `root`, relative to it; folders end in "\".
std::set<std::string> Tree(const std::string& root) {
    std::set<std::string> entries;
    for (const auto& [path, entry] : Snapshot(root)) {
        // The trailing backslash tells a folder apart from a file of the same name in the expected
        // sets.
        entries.insert(entry.folder ? path + "\\" : path);
    }
    return entries;
}

std::set<std::string> Relative(const std::vector<std::wstring>& paths, const std::string& root) {
    std::set<std::string> names;
    for (const std::wstring& path : paths) {
        const std::string narrow(path.begin(), path.end());  // the fixtures' names are ASCII
        // Drops the root and the separator after it: with root "C:\T\Product" and path
        // "C:\T\Product\top.txt", substr(root.size() + 1) gives "top.txt".
        names.insert(narrow.substr(root.size() + 1));
    }
    return names;
}

// Extracts the archive whose last item is damaged into `folder`, noting
// what the extraction makes.
int ExtractDamagedPayload(const std::string& folder, CCreationRecord& record) {
    // The extractor is one instance for the whole process, so the record is set only for this call
    // and detached afterwards; otherwise a later extraction would keep writing into a record that
    // has gone out of scope.
    ArchiveExtractor& extractor = ArchiveExtractor::Instance();
    extractor.SetLibraryPath(FixturePath("library/7zTmp.dll"));
    extractor.SetProgressEnabled(false);
    extractor.SetCreationRecord(&record);
    const int result = extractor.Extract(WidenAnsi(FixturePath("partial.7z")), folder, 0, "");
    extractor.SetCreationRecord(nullptr);
    return result;
}

// A folder the user already had: their own files, one with the name of an
// archive item, and a folder the archive also writes into; all with a time
// that no extraction gives.
void FillUserFolder(const std::string& folder) {
    // An ASSERT failure here only returns from this helper; the calling test goes on.
    ASSERT_TRUE(CreateDirectoryA((folder + "\\shared").c_str(), nullptr));
    const std::pair<const char*, const char*> files[] = {
        {"unrelated.txt", "the user's own file"},
        {"replaced.txt", "the user's version"},
        {"shared\\mine.txt", "the user's file in a shared folder"},
    };
    for (const auto& [name, content] : files) {
        WriteFileBytes(folder + "\\" + name, content);
        // Each user file gets EarlierVersionTime, so a restored file shows its old time and a file
        // written by the extraction cannot pass for it.
        SetLastWriteTime(folder + "\\" + name, EarlierVersionTime());
    }
}

TEST(FailedInstall, TheExtractionNotesOnlyWhatItMade) {
    TempFolder root;
    const std::string installDir = root.File("Product");
    ASSERT_TRUE(CreateDirectoryA(installDir.c_str(), nullptr));
    FillUserFolder(installDir);

    CCreationRecord record;
    // The damaged last item makes the whole call fail with EXTRACT_ERR_EXTRACT, yet the items
    // before it are already on disk and noted.
    ASSERT_EQ(EXTRACT_ERR_EXTRACT, ExtractDamagedPayload(installDir, record));

    // Only what the archive wrote is listed: unrelated.txt and shared\mine.txt belong to the user
    // and are absent.
    EXPECT_EQ((std::set<std::string>{"top.txt", "new-folder\\inner\\deep.txt",
                                     "shared\\added.txt", "zz-big.bin"}),
              Relative(record.Files(), installDir));
    const std::vector<CCreationRecord::Replacement> replaced = record.Replaced();
    ASSERT_EQ(1u, replaced.size());
    EXPECT_EQ("replaced.txt", *Relative({replaced[0].original}, installDir).begin());
    // The user's replaced.txt is not overwritten in place; it is moved aside under the name ending
    // in ".1.qxold".
    EXPECT_EQ("replaced.txt.1.qxold", *Relative({replaced[0].backup}, installDir).begin());
    const std::vector<std::wstring> folders = record.Folders();
    // The shared folder is not listed because it existed before the extraction.
    ASSERT_EQ(2u, folders.size());
    // Parents before the folders inside them.
    EXPECT_EQ("new-folder", *Relative({folders[0]}, installDir).begin());
    EXPECT_EQ("new-folder\\inner", *Relative({folders[1]}, installDir).begin());
}

// What was there before comes back as it was: contents, times, attributes.
TEST(FailedInstall, RestoresTheFolderTheUserHadOrRemovesTheFolderThisInstallMade) {
    // installDirCreated tells BeginRun and RemoveFailedInstall whether this run made the install
    // folder itself; replacedReadOnly checks that the read-only attribute survives the backup and
    // restore.
    const struct {
        const char* name;
        bool installDirCreated;
        bool userFilesBefore;
        bool replacedReadOnly;
    } cases[] = {
        {"folder the user had", false, true, false},
        {"folder the user had, the replaced file read-only", false, true, true},
        {"folder the user had, still empty", false, false, false},
        {"folder made by this install", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder root;
        const std::string installDir = root.File("Product");
        ASSERT_TRUE(CreateDirectoryA(installDir.c_str(), nullptr));
        if (c.userFilesBefore) FillUserFolder(installDir);
        if (c.replacedReadOnly) {
            const std::string replaced = installDir + "\\replaced.txt";
            ASSERT_TRUE(SetFileAttributesA(replaced.c_str(), FILE_ATTRIBUTE_READONLY));
        }
        const std::map<std::string, TreeEntry> before = Snapshot(installDir);

        CInstallJournal journal;
        ASSERT_TRUE(journal.BeginRun(WidenAnsi(installDir), c.installDirCreated));
        CCreationRecord record;
        record.SetListener(&journal);
        ASSERT_EQ(EXTRACT_ERR_EXTRACT, ExtractDamagedPayload(installDir, record));
        // Confirms the extraction reached disk, so an unchanged folder afterwards is the
        // rollback's doing.
        ASSERT_TRUE(FileExists(installDir + "\\top.txt"));

        RemoveFailedInstall(installDir, c.installDirCreated, journal);

        // A folder this install made is removed entirely; a folder the user had stays, even when
        // it was empty.
        EXPECT_EQ(!c.installDirCreated, DirectoryExists(installDir));
        // For a removed folder the before snapshot is empty, so the snapshot of the missing folder
        // is expected to be empty too.
        EXPECT_EQ(before, Snapshot(installDir));
    }
}

TEST(FailedInstall, KeepsAFolderItMadeOnceSomethingElseIsInIt) {
    TempFolder root;
    const std::string installDir = root.File("Product");
    ASSERT_TRUE(CreateDirectoryA(installDir.c_str(), nullptr));
    CInstallJournal journal;
    ASSERT_TRUE(journal.BeginRun(WidenAnsi(installDir), false));
    CCreationRecord record;
    record.SetListener(&journal);
    ASSERT_EQ(EXTRACT_ERR_EXTRACT, ExtractDamagedPayload(installDir, record));
    // later.txt is not in the record, so the rollback has to leave it and, with it, new-folder and
    // new-folder\inner.
    WriteFileBytes(installDir + "\\new-folder\\inner\\later.txt", "written after the extraction");

    RemoveFailedInstall(installDir, false, journal);

    // Without the user's files the shared folder is made by the extraction too, so it goes along
    // with top.txt, added.txt and zz-big.bin.
    EXPECT_EQ((std::set<std::string>{"new-folder\\", "new-folder\\inner\\",
                                     "new-folder\\inner\\later.txt"}),
              Tree(installDir));
}

}  // namespace
