/*
 * Keeps the extraction's record of made files, folders and replacements under one mutex. Each
 * addition is passed to the listener while the lock is still held, so the listener hears of
 * changes in the same order as the record's entries. DiscardBackups is the only method here that
 * touches the disk: it deletes the backups and leftovers once the extraction has succeeded.
 */
#include "extract/creation_record.h"

#include <windows.h>

#include <set>

#include "extract/file_system.h"

namespace {

// File names compare without regard to case.
std::wstring PathKey(std::wstring path) {
    // The path is uppercased in place by the system's case rules; an empty path has nothing to
    // convert.
    if (!path.empty()) CharUpperBuffW(&path[0], static_cast<DWORD>(path.size()));
    return path;
}

}  // namespace

void CCreationRecord::AddFile(const std::wstring& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    files_.push_back(path);
    // The listener runs under the lock, so it must not call back into this record: that would lock
    // the non-recursive mutex a second time.
    if (listener_ != nullptr) listener_->FileCreating(path);
}

void CCreationRecord::AddFolder(const std::wstring& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    folders_.push_back(path);
    if (listener_ != nullptr) listener_->FolderCreated(path);
}

void CCreationRecord::NoteReplacing(const std::wstring& original, const std::wstring& backup) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (listener_ != nullptr) listener_->FileReplacing(original, backup);
}

void CCreationRecord::AddReplaced(const std::wstring& original, const std::wstring& backup) {
    std::lock_guard<std::mutex> lock(mutex_);
    replaced_.push_back({original, backup});
}

void CCreationRecord::AddLeftoverBackup(const std::wstring& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    leftovers_.push_back(path);
}

std::vector<std::wstring> CCreationRecord::Files() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // A copy is returned, so the caller reads it without holding the lock while the worker goes on
    // adding.
    return files_;
}

std::vector<std::wstring> CCreationRecord::Folders() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return folders_;
}

std::vector<CCreationRecord::Replacement> CCreationRecord::Replaced() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return replaced_;
}

void CCreationRecord::DiscardBackups() {
    std::lock_guard<std::mutex> lock(mutex_);
    // An archive item may bear a backup's name and have been written there
    // after the backup moved on; each path is handled once.
    std::set<std::wstring> handled;
    // Example: if "a.txt" moved to "a.txt.1.qxold" and an archive item of that same name was then
    // written, the name is in files_, so the new file is not deleted.
    for (const std::wstring& file : files_) handled.insert(PathKey(file));
    for (const Replacement& replacement : replaced_) handled.insert(PathKey(replacement.original));

    std::vector<std::wstring> backups = leftovers_;
    for (const Replacement& replacement : replaced_) backups.push_back(replacement.backup);
    for (const std::wstring& backup : backups) {
        // insert(...).second is true only for a key not yet seen, so a path in both leftovers and
        // backups is deleted once.
        if (handled.insert(PathKey(backup)).second) DeleteFileNowOrAtRestart(backup);
    }
    // Once both lists are cleared, Replaced() is empty, so no take-back can reach these files.
    replaced_.clear();
    leftovers_.clear();
}
