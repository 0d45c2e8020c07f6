#include "extract/file_backup.h"

#include <windows.h>

#include "extract/file_system.h"

namespace {

constexpr wchar_t kBackupExtension[] = L".qxold";

bool IsFolderAttributes(DWORD attributes) {
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

std::wstring MoveFileAside(const std::wstring& path, std::vector<std::wstring>& leftovers,
                           const std::function<void(const std::wstring& backup)>& beforeMove) {
    const DWORD attributes = GetPathAttributes(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || IsFolderAttributes(attributes)) return {};
    for (unsigned number = 1;; ++number) {
        const std::wstring backup = path + L"." + std::to_wstring(number) + kBackupExtension;
        // Only a free name is announced: one taken is an earlier run's
        // leftover, which a take-back must not mistake for this file.
        if (beforeMove && GetPathAttributes(backup) == INVALID_FILE_ATTRIBUTES) beforeMove(backup);
        // The move itself tells whether the name is free: no race with
        // anything that appears meanwhile.
        if (MovePath(path, backup)) return backup;
        const DWORD error = GetLastError();
        if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS) return {};
        const DWORD taken = GetPathAttributes(backup);
        if (taken == INVALID_FILE_ATTRIBUTES) return {};
        if (!IsFolderAttributes(taken)) leftovers.push_back(backup);
    }
}
