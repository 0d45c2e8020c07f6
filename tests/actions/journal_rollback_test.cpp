#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "actions/install_journal.h"
#include "actions/installed_items.h"
#include "actions/journal_format.h"
#include "actions/journal_rollback.h"
#include "extract/file_backup.h"
#include "platform/ansi_text.h"
#include "platform/unique_reg_key.h"
#include "tests/actions/journal_records.h"
#include "tests/extract/tree_snapshot.h"
#include "tests/stand_ins/call_log_reader.h"
#include "tests/stand_ins/stand_in_programs.h"
#include "tests/support/test_support.h"

namespace {

// A registry key of the test's own below HKEY_CURRENT_USER, with one value
// an earlier version wrote; removed with everything in it afterwards.
class ScopedTestKey {
public:
    ScopedTestKey() {
        RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        key_.Receive(), nullptr);
        Set(path, L"Kept", L"earlier");
    }
    ~ScopedTestKey() { RegDeleteTreeW(HKEY_CURRENT_USER, path.c_str()); }

    static void Set(const std::wstring& keyPath, const wchar_t* name, const std::wstring& text) {
        UniqueRegKey key;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, keyPath.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                  nullptr, key.Receive(), nullptr),
                  ERROR_SUCCESS);
        RegSetValueExW(key.Get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    }
    // The text of a value, "(none)" when it is missing.
    static std::wstring Get(const std::wstring& keyPath, const wchar_t* name) {
        wchar_t text[64] = {};
        DWORD size = sizeof text - sizeof(wchar_t);
        if (RegGetValueW(HKEY_CURRENT_USER, keyPath.c_str(), name, RRF_RT_REG_SZ, nullptr, text,
                         &size) != ERROR_SUCCESS) {
            return L"(none)";
        }
        return text;
    }
    static bool Exists(const std::wstring& keyPath) {
        UniqueRegKey key;
        return RegOpenKeyExW(HKEY_CURRENT_USER, keyPath.c_str(), 0, KEY_READ, key.Receive()) ==
               ERROR_SUCCESS;
    }

    const std::wstring path = L"Software\\QxJournalTest" + std::to_wstring(GetCurrentProcessId());

private:
    UniqueRegKey key_;
};

// An upgrade part-way, made by hand the way the installer makes it and noted
// in `journal`: an earlier version's listed file and folder set aside, a
// file replaced, a folder and files made (one noted but never written, as a
// kill right after the note leaves it), a link saved and registry values
// written in a key it made and in one that was there.
void ChangeLikeAnUpgrade(const std::string& folder, const ScopedTestKey& key,
                         CInstallJournal& journal) {
    const std::wstring dir = WidenAnsi(folder);
    ASSERT_TRUE(journal.SetAside(dir + L"\\listed.txt"));
    ASSERT_TRUE(journal.SetAside(dir + L"\\listed folder"));

    std::vector<std::wstring> leftovers;
    const std::wstring backup = MoveFileAside(dir + L"\\程序.exe", leftovers, [&](const std::wstring& name) {
        journal.FileReplacing(dir + L"\\程序.exe", name);
    });
    ASSERT_FALSE(backup.empty());
    WriteFileBytes(folder + "\\程序.exe", "version 2");

    ASSERT_TRUE(CreateDirectoryA((folder + "\\new").c_str(), nullptr));
    journal.FolderCreated(dir + L"\\new");
    journal.FileCreating(dir + L"\\new\\a.dll");
    WriteFileBytes(folder + "\\new\\a.dll", "new");
    journal.FileCreating(dir + L"\\new\\never written.dll");
    journal.Append(JournalRecordKind::LinkSaved, {dir + L"\\Q.lnk"});
    WriteFileBytes(folder + "\\Q.lnk", "link");

    const std::wstring made = key.path + L"\\Made";
    journal.Append(JournalRecordKind::RegistryKeyCreated, {made}, kRecordCurrentUser);
    journal.RegistryValueWriting(true, made, L"Inner");
    ScopedTestKey::Set(made, L"Inner", L"new");
    journal.RegistryValueWriting(true, key.path, L"Kept");
    ScopedTestKey::Set(key.path, L"Kept", L"version 2");
    journal.RegistryValueWriting(true, key.path, L"Added");
    ScopedTestKey::Set(key.path, L"Added", L"version 2");
}

// The earlier version's files in `folder`, with times no writing gives.
void FillEarlierVersion(const std::string& folder) {
    for (const char* name : {"程序.exe", "listed.txt", "listed folder\\inner.txt", "kept.txt"}) {
        const std::string path = folder + "\\" + name;
        CreateDirectoryA(path.substr(0, path.rfind('\\')).c_str(), nullptr);
        WriteFileBytes(path, std::string("version 1: ") + name);
        SetLastWriteTime(path, EarlierVersionTime());
    }
}

void ExpectEarlierRegistry(const ScopedTestKey& key) {
    EXPECT_EQ(ScopedTestKey::Get(key.path, L"Kept"), L"earlier");
    EXPECT_EQ(ScopedTestKey::Get(key.path, L"Added"), L"(none)");
    EXPECT_FALSE(ScopedTestKey::Exists(key.path + L"\\Made"));
}

TEST(TakeBack, UndoesARunInReverseOrder) {
    TempFolder folder;
    FillEarlierVersion(folder.Path());
    const auto before = Snapshot(folder.Path());
    ScopedTestKey key;
    CInstallJournal journal;  // in memory: the folder stays as the user had it
    ChangeLikeAnUpgrade(folder.Path(), key, journal);
    ASSERT_NE(Snapshot(folder.Path()), before);

    TakeBackRecords(journal.RunRecords());

    EXPECT_EQ(Snapshot(folder.Path()), before);
    ExpectEarlierRegistry(key);
    EXPECT_TRUE(ChangedEarlierState(journal.RunRecords()));
}

// A backup is noted before the file moves there: a run killed in between
// leaves a note of a backup that never came, and its file as it was.
TEST(TakeBack, LeavesAFileWhoseBackupNeverCame) {
    TempFolder folder;
    FillEarlierVersion(folder.Path());
    const auto before = Snapshot(folder.Path());
    const std::wstring file = WidenAnsi(folder.Path()) + L"\\程序.exe";
    CInstallJournal journal;
    journal.FileReplacing(file, file + L".1.qxold");

    TakeBackRecords(journal.RunRecords());

    EXPECT_EQ(Snapshot(folder.Path()), before);
}

// A killed run is found in its journal by the next run and taken back; the
// journal then keeps what earlier runs installed, or goes when it holds
// nothing else, with the folder the killed run made.
TEST(TakeBack, TakesBackAKilledRunFromItsJournal) {
    const struct {
        const char* name;
        bool earlierRun;  // a finished install stands in the journal before
        bool madeFolder;
    } cases[] = {
        {"an upgrade killed", true, false},
        {"a first install killed in a folder the user had", false, false},
        {"a first install killed in a folder it made", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder root;
        const std::string folder = root.File("Q");
        ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
        if (!c.madeFolder) FillEarlierVersion(folder);
        const std::wstring dir = WidenAnsi(folder);
        if (c.earlierRun) {
            CInstallJournal earlier;
            earlier.BeginRun(dir, false);
            earlier.FinishRun();
        }
        const auto before = Snapshot(folder);
        ScopedTestKey key;
        {
            CInstallJournal killed;
            ASSERT_TRUE(killed.BeginRun(dir, c.madeFolder));
            if (c.madeFolder) {
                killed.FileCreating(dir + L"\\new.dll");
                WriteFileBytes(folder + "\\new.dll", "new");
            } else {
                ChangeLikeAnUpgrade(folder, key, killed);
            }
        }  // killed: no end record

        InstalledItems items;
        ASSERT_EQ(ReadInstalledItems(dir, items), JournalReadResult::Read);
        EXPECT_TRUE(items.unfinishedRun);
        EXPECT_TRUE(TakeBackKilledRuns(dir));

        ExpectEarlierRegistry(key);
        if (c.madeFolder) {
            EXPECT_EQ(GetFileAttributesA(folder.c_str()), INVALID_FILE_ATTRIBUTES);
            continue;
        }
        const std::string journalName = NarrowToAnsi(InstallJournalPath(L""));
        auto after = Snapshot(folder);
        const bool journalKept = after.erase(journalName) == 1;
        EXPECT_EQ(journalKept, c.earlierRun);
        auto earlierFiles = before;
        earlierFiles.erase(journalName);
        EXPECT_EQ(after, earlierFiles);
        if (journalKept) {
            ASSERT_EQ(ReadInstalledItems(dir, items), JournalReadResult::Read);
            EXPECT_FALSE(items.unfinishedRun);
            EXPECT_FALSE(TakeBackKilledRuns(dir));  // once only
        }
    }
}

TEST(TakeBack, FindsNothingToTakeBackInAFinishedOrMissingJournal) {
    TempFolder folder;
    EXPECT_FALSE(TakeBackKilledRuns(WidenAnsi(folder.Path())));
    CInstallJournal journal;
    journal.BeginRun(WidenAnsi(folder.Path()), false);
    journal.FileCreating(WidenAnsi(folder.File("kept.dll")));
    WriteFileBytes(folder.File("kept.dll"), "installed");
    journal.FinishRun();
    EXPECT_FALSE(TakeBackKilledRuns(WidenAnsi(folder.Path())));
    EXPECT_TRUE(FileExists(folder.File("kept.dll")));
}

// What decides a silent failed run's exit code: whether anything that was
// there before the run was put back.
TEST(TakeBack, TellsARunThatChangedWhatWasThereBefore) {
    const struct {
        const char* name;
        JournalRecord record;
        bool changed;
    } cases[] = {
        {"a file made", Record(Kind::FileCreated, {L"C:\\Q\\a"}), false},
        {"a folder made", Record(Kind::FolderCreated, {L"C:\\Q\\f"}), false},
        {"this version's driver tool", Record(Kind::DriverToolRan, {L"C:\\Q"}), false},
        {"a file carried from an earlier journal",
         Record(Kind::PathMovedAside, {L"C:\\a", L"C:\\a.1.qxold"}, kRecordCarried), false},
        {"a file replaced", Record(Kind::FileReplaced, {L"C:\\Q\\a", L"C:\\Q\\a.1.qxold"}), true},
        {"a link set aside", Record(Kind::PathMovedAside, {L"C:\\a.lnk", L"C:\\a.lnk.1.qxold"}), true},
        {"the pin removed", Record(Kind::PinRemoved, {L"C:\\Q\\VERezodadod.exe", L"pin"}), true},
        {"the earlier driver removed", Record(Kind::DriverToolRan, {L"C:\\Q"}, kRecordDriverRemoval),
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChangedEarlierState({Record(Kind::RunBegun, {L"C:\\Q"}), c.record}), c.changed);
    }
}

// The earlier version's driver was taken off by its UnReg.exe: its own
// Reg.exe puts it back; this version's Reg.exe is answered by its UnReg.exe.
TEST(TakeBack, AnswersEachDriverToolWithItsCounterpart) {
    TempFolder earlier;
    TempFolder later;
    for (const TempFolder* folder : {&earlier, &later}) {
        ASSERT_TRUE(CreateDirectoryA(folder->File("quxlanvm").c_str(), nullptr));
        for (const char* tool : {"quxlanvm\\Reg.exe", "quxlanvm\\UnReg.exe"}) {
            ASSERT_TRUE(CopyStandIn(tool, folder->File(tool)));
        }
    }
    const std::string log = earlier.File("calls.log");
    ScopedEnvironmentVariable logVariable("QX_CALL_LOG", log);

    TakeBackRecords({Record(Kind::DriverToolRan, {WidenAnsi(earlier.Path())}, kRecordDriverRemoval),
                     Record(Kind::DriverToolRan, {WidenAnsi(later.Path())})});

    const std::vector<StandInCall> calls = ReadCallLog(log);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].program, "UnReg.exe");
    EXPECT_NE(calls[0].commandLine.find(later.Path()), std::string::npos) << calls[0].commandLine;
    EXPECT_EQ(calls[1].program, "Reg.exe");
    EXPECT_NE(calls[1].commandLine.find(earlier.Path()), std::string::npos) << calls[1].commandLine;
}

}  // namespace
