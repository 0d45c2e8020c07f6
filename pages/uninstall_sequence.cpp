#include "pages/uninstall_sequence.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "actions/driver_removal.h"
#include "actions/installed_files_removal.h"
#include "actions/installed_folders_removal.h"
#include "actions/installed_links_removal.h"
#include "actions/registry_cleanup.h"
#include "actions/removal_scope.h"
#include "actions/taskbar_unpin.h"
#include "actions/uninstaller_self_removal.h"
#include "platform/ansi_text.h"
#include "platform/link_safe_removal.h"

namespace {

// The starting process ends right after it has passed the result on.
constexpr unsigned kStarterEndWaitMs = 30000;

class PercentCounter {
public:
    PercentCounter(std::size_t total, const PercentReport& report)
        : total_(total == 0 ? 1 : total), report_(report) {
        Publish();
    }
    void Step() {
        ++done_;
        Publish();
    }

private:
    void Publish() {
        const int percent = static_cast<int>(done_ * 100 / total_);
        if (percent == last_ || !report_) return;
        last_ = percent;
        report_(percent);
    }

    std::size_t total_;
    std::size_t done_ = 0;
    int last_ = -1;
    const PercentReport& report_;
};

std::size_t CountItems(const InstalledItems& items) {
    // The driver tool, the journal and the uninstaller itself count one each.
    return 3 + items.pinnedPrograms.size() + items.links.size() + items.files.size() +
           items.folders.size() + items.registryValues.size() + items.registryKeys.size();
}

// What is still held goes at the next restart: the files that could not be
// removed, then the folders, deepest first, which Windows removes only when
// nothing else is left in them by then.
void RemoveLeftoversAtRestart(const UninstallJob& job, const RemovalTally& tally) {
    for (const std::wstring& file : tally.failed) {
        if (LiesInsideFolder(file, job.installDir)) RemoveAtRestart(file, false);
    }
    std::vector<std::wstring> folders = job.items.folders;
    folders.push_back(job.installDir);
    std::sort(folders.begin(), folders.end(),
              [](const std::wstring& a, const std::wstring& b) { return a.size() > b.size(); });
    for (const std::wstring& folder : folders) {
        if (LiesInsideFolder(folder, job.installDir, true) &&
            GetFileAttributesW(folder.c_str()) != INVALID_FILE_ATTRIBUTES) {
            MoveFileExW(folder.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
        }
    }
}

}  // namespace

RemovalTally RunUninstallSteps(const UninstallJob& job, const PercentReport& percent,
                               const HandOver& handOver) {
    const InstalledItems& items = job.items;
    PercentCounter counter(CountItems(items), percent);
    const ItemDone step = [&counter] { counter.Step(); };
    RemovalTally tally;

    for (const std::wstring& program : items.pinnedPrograms) {
        UnpinFromTaskbar(NarrowToAnsi(program), job.displayName);
        step();
    }
    RemoveInstalledLinks(items.links, job.displayName, tally, step);
    // The driver tool needs the files it came with.
    UnregProcess unreg;
    deAttachSys(NarrowToAnsi(job.installDir), unreg);
    WaitForUnregProcess(unreg);
    step();
    const std::wstring journalPath = InstallJournalPath(job.installDir);
    RemoveInstalledFiles(items.files, job.installDir, {job.ownFile, journalPath}, tally, step);
    RemoveEmptyInstalledFolders(items.folders, job.installDir, tally, step);
    RemoveInstalledRegistryEntries(items.registryValues, items.registryKeys, job.uninstallKeyName,
                                   tally, step);
    // Last of the record: an uninstall stopped before here can run again.
    if (RemoveFileItself(journalPath) == FileRemoval::Failed) tally.failed.push_back(journalPath);
    step();

    const HANDLE starter = handOver ? handOver(tally) : nullptr;
    if (!job.ownFile.empty()) {
        RemoveUninstallerItself(job.ownFile, job.installDir, starter, kStarterEndWaitMs, tally);
    }
    // The folders that held it; whatever they hold now was counted before.
    RemovalTally again;
    RemoveEmptyInstalledFolders(items.folders, job.installDir, again, nullptr);
    RemoveFolderIfEmpty(job.installDir);
    if (!tally.failed.empty()) RemoveLeftoversAtRestart(job, tally);
    step();
    return tally;
}
