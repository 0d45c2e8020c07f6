#include "actions/uninstaller_self_removal.h"

#include "actions/installed_folders_removal.h"
#include "platform/link_safe_removal.h"

namespace {

constexpr DWORD kRetryMs = 100;
constexpr int kRetries = 50;

std::wstring FolderOf(const std::wstring& file) {
    const std::size_t slash = file.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : file.substr(0, slash);
}

}  // namespace

void RemoveUninstallerItself(const std::wstring& ownFile, const std::wstring& installDir,
                             HANDLE starter, unsigned waitMs, RemovalTally& tally) {
    if (starter != nullptr) WaitForSingleObject(starter, waitMs);
    FileRemoval removal = RemoveFileItself(ownFile);
    // Up to 50 more tries, 100 ms apart (about five seconds), while the file stays held.
    for (int retry = 0; removal == FileRemoval::Failed && retry < kRetries; ++retry) {
        Sleep(kRetryMs);
        removal = RemoveFileItself(ownFile);
    }
    if (removal == FileRemoval::Failed) {
        RemoveAtRestart(ownFile, false);
        tally.failed.push_back(ownFile);
    } else {
        ++tally.removed;
    }
    // The folders that held only the uninstaller, up to the install folder.
    for (std::wstring folder = FolderOf(ownFile);
         folder.size() > installDir.size() && RemoveFolderIfEmpty(folder);
         folder = FolderOf(folder)) {
    }
}

bool RemoveAtRestart(const std::wstring& file, bool withFolder) {
    if (!MoveFileExW(file.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT)) return false;
    // The folder is scheduled only after the file was; with withFolder false, the file's
    // scheduling alone decides the result.
    return !withFolder ||
           MoveFileExW(FolderOf(file).c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT) != 0;
}
