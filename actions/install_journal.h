#pragma once

#include <windows.h>

#include <mutex>
#include <string>
#include <vector>

#include "actions/journal_format.h"
#include "extract/creation_listener.h"
#include "platform/unique_handle.h"

// The journal of one installer run in its install folder: every change the
// run makes is appended as it happens (see journal_format.h), so that a
// failed run can be taken back in reverse order, a killed one by the next
// run, and the uninstaller knows what is ours. The records of this run are
// also kept in memory: when the file cannot be written (the folder could not
// be made) the run can still be taken back. The extraction worker and the UI
// thread both append; each append is one write under a lock.
class CInstallJournal final : public ICreationListener {
public:
    // Opens the journal of `installDir`, keeping what an earlier run wrote
    // there (a torn last record is cut off; a journal we cannot read is
    // moved aside), and appends RunBegun. `madeInstallDir`: this run made
    // the folder. False when the file cannot be written yet (the extraction
    // makes a folder whose parent was missing); each later record tries
    // again and, once it can, writes every record so far.
    bool BeginRun(const std::wstring& installDir, bool madeInstallDir);

    // Copies the still-present entries of the journal of an earlier install
    // folder, so that this journal knows them too. Same folder: nothing to do.
    void CarryFrom(const std::wstring& earlierInstallDir);

    void Append(JournalRecord record);
    void Append(JournalRecordKind kind, std::vector<std::wstring> texts, std::uint32_t flags = 0);

    // Before a registry value is written: its earlier content, if any.
    void RegistryValueWriting(bool currentUser, const std::wstring& key, const std::wstring& name);
    // A value of ours written before the run began, if it is there.
    void RegistryValueNoted(bool currentUser, const std::wstring& key, const std::wstring& name);

    // Moves a file or folder of an earlier version aside ("<path>.<n>.qxold"
    // in its folder) and notes it, so that a failed run can put it back.
    // Where that is refused it is deleted for good, as before the journal.
    // True when nothing is left at `path`.
    bool SetAside(const std::wstring& path);

    // The run succeeded: what it set aside goes, and RunFinished is written.
    // The file is closed; later records stay in memory.
    void FinishRun();
    // The run was undone: RunTakenBack is written and the file closed, so
    // that the folder holding it can go.
    void MarkTakenBack();

    // This run's records, RunBegun first.
    std::vector<JournalRecord> RunRecords() const;
    const std::wstring& Path() const { return path_; }

    void FileCreating(const std::wstring& path) override;
    void FolderCreated(const std::wstring& path) override;
    void FileReplacing(const std::wstring& original, const std::wstring& backup) override;

private:
    bool OpenFile();
    // Writes the record, first opening the file with the records before it
    // when that could not be done so far. Called under the lock.
    void WriteRecord(const JournalRecord& record);
    void Close();
    void Write(const std::string& bytes);

    mutable std::mutex mutex_;
    std::wstring path_;
    UniqueHandle file_;
    bool fileWanted_ = false;  // from BeginRun until the file failed or the run ended
    std::vector<JournalRecord> run_;
};
