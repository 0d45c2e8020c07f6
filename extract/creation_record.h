#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "extract/creation_listener.h"

// What an extraction changed on the disk: files that were not there before
// it, folders it made, and files it replaced, each kept under a backup name
// until the extraction has ended. Each change is passed on to a listener,
// the install journal, which takes exactly these changes back when the
// install fails and leaves whatever the user already had in the folder as
// it was; a successful extraction drops the backups. The extraction worker
// adds; another thread may read once the worker has reported its result.
class CCreationRecord {
public:
    struct Replacement {
        std::wstring original;  // where the archive's file now is
        std::wstring backup;    // where the earlier file waits
    };

    // Where every addition is passed on as well; none when null. Set before
    // the extraction starts.
    void SetListener(ICreationListener* listener) { listener_ = listener; }

    // Noted before the file is made: a file that then could not be made is
    // simply not there to delete.
    void AddFile(const std::wstring& path);
    // Folders are added in the order they were made, parents first.
    void AddFolder(const std::wstring& path);
    // Right before `original` moves to `backup`: only the listener is told,
    // since the move may still fail.
    void NoteReplacing(const std::wstring& original, const std::wstring& backup);
    // Replacements are added in the order they were made.
    void AddReplaced(const std::wstring& original, const std::wstring& backup);
    // A backup that an earlier run left behind: it goes with this run's own
    // backups once the extraction has succeeded.
    void AddLeftoverBackup(const std::wstring& path);
    std::vector<std::wstring> Files() const;
    std::vector<std::wstring> Folders() const;
    std::vector<Replacement> Replaced() const;

    // After a success: deletes the backups and the leftovers, except where
    // the extraction itself has written a file since; whatever Windows keeps
    // (a library still mapped by a running program) goes when it next starts.
    // The replaced files cannot be restored afterwards.
    void DiscardBackups();

private:
    mutable std::mutex mutex_;
    std::vector<std::wstring> files_;
    std::vector<std::wstring> folders_;
    std::vector<Replacement> replaced_;
    std::vector<std::wstring> leftovers_;
    ICreationListener* listener_ = nullptr;
};
