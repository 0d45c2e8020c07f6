#include "extract/creation_record.h"

#include <windows.h>

#include "actions/ansi_text.h"
#include "extract/file_system.h"

void CCreationRecord::AddFile(const std::wstring& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    files_.push_back(path);
}

void CCreationRecord::AddFolder(const std::wstring& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    folders_.push_back(path);
}

std::vector<std::wstring> CCreationRecord::Files() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return files_;
}

std::vector<std::wstring> CCreationRecord::Folders() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return folders_;
}

void CCreationRecord::RemoveCreated() const {
    for (const std::wstring& file : Files()) DeleteFileAt(file);
    // A folder is made after its parent, so the reverse order empties
    // children before their parents; a folder still holding something that
    // was there before is kept by RemoveDirectory itself.
    const std::vector<std::wstring> folders = Folders();
    for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder) {
        // The archive may have marked the folder read-only, which would keep it.
        const DWORD attributes = GetPathAttributes(*folder);
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
            SetPathAttributes(*folder, attributes & ~FILE_ATTRIBUTE_READONLY);
        }
        RemoveDirectoryA(NarrowPath(*folder).c_str());
    }
}
