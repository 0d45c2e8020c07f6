/*
 * Runs the copy's side of the uninstall. It reads the product configuration next to itself, marks
 * itself for removal, reads the install journal, then removes the listed items silently or through
 * the uninstall window. Every path reports an exit code to the starter through CStarterLink. Only
 * the first Report takes effect, so the earliest code is the one the starter receives.
 */
#include "app/uninstall_run.h"

#include "actions/uninstaller_self_removal.h"
#include "app/silent_uninstall.h"
#include "app/skin_resource.h"
#include "app/uninstall_box.h"
#include "app/uninstall_handover.h"
#include "config/uninstaller_copy.h"
#include "config/work_folder.h"
#include "pages/ui_uninstall.h"
#include "pages/uninstall_exit_codes.h"
#include "pages/uninstall_texts.h"
#include "platform/ansi_text.h"

namespace {

constexpr char kWindowCaption[] = "RIZededevUninstall";
constexpr DWORD kWindowStyle = 0x96CA0000;  // popup, visible, caption, system menu, minimise
constexpr DWORD kWindowExStyle = WS_EX_WINDOWEDGE;

std::wstring OwnFile() {
    wchar_t path[MAX_PATH + 1] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH + 1);
    // A length of zero means failure and MAX_PATH + 1 means the path was cut short; both give an
    // empty path.
    return length == 0 || length > MAX_PATH ? std::wstring() : std::wstring(path, length);
}

std::wstring FolderOf(const std::wstring& file) {
    // With no backslash, npos makes substr keep the whole string.
    return file.substr(0, file.find_last_of(L'\\'));
}

// The copy and its folder go at the next restart; the configuration is
// read into memory and its file removed at once.
ProductInfo PrepareCopy() {
    const std::wstring ownFile = OwnFile();
    const std::wstring folder = FolderOf(ownFile);
    ProductInfo product;
    LoadUninstallerConfig(folder, product);
    // This runs before the journal is read, so the configuration file is gone even when the copy
    // then refuses.
    DeleteFileW((folder + L"\\" + WidenAnsi(kIniFileName)).c_str());
    RemoveAtRestart(ownFile, true);
    return product;
}

int Refuse(bool silent, const char* text, int exitCode, CStarterLink& starter) {
    ShowUninstallBox(silent, text, MB_OK | MB_ICONERROR);
    starter.Report(exitCode);
    return exitCode;
}

int RunWithWindow(const UninstallJob& job, CStarterLink& starter, HINSTANCE instance) {
    LoadSkinResource(instance);
    // Tells the starter the result as soon as the steps call back, while the window is still open,
    // and returns the starter's handle to the steps.
    const UninstallWork work = [&job, &starter](const PercentReport& percent) {
        const RemovalTally tally = RunUninstallSteps(job, percent, [&starter](const RemovalTally& t) {
            starter.Report(t.failed.empty() ? kUninstallDone : kUninstallItemsLeft);
            return starter.Starter();
        });
        return tally.failed.empty();
    };
    UI_Uninstall window(SystemUninstallSeams(), job.displayName, NarrowToAnsi(job.installDir), work,
                        [&starter](UINT exitCode) { starter.Report(static_cast<int>(exitCode)); });
    window.Create(nullptr, kWindowCaption, kWindowStyle, kWindowExStyle);
    window.CentreOnMonitor();
    window.RunModal();
    // Reached after any report made from the window, so Cancelled reaches the starter only when
    // nothing was reported before.
    starter.Report(kUninstallCancelled);
    return kUninstallCancelled;
}

}  // namespace

int RunUninstaller(const UninstallCommandLine& commandLine, HINSTANCE instance) {
    CStarterLink starter(commandLine.resultPipe, commandLine.starter);
    const ProductInfo product = PrepareCopy();
    UninstallJob job;
    job.installDir = commandLine.installDir;
    job.displayName = product.displayName;
    job.uninstallKeyName = product.uninstallKeyName;
    // The uninstaller name from the configuration, joined to the install folder, gives the
    // starter's own file.
    job.ownFile = job.installDir + L"\\" + WidenAnsi(product.uninstallerName);
    switch (ReadInstalledItems(job.installDir, job.items)) {
        case JournalReadResult::Read:
            break;
        case JournalReadResult::Missing:
            return Refuse(commandLine.silent, kUninstallNoJournalText, kUninstallNoJournal, starter);
        case JournalReadResult::Unreadable:
            return Refuse(commandLine.silent, kUninstallJournalUnreadableText,
                          kUninstallJournalUnreadable, starter);
    }
    if (commandLine.silent) return RunSilentUninstall(job, starter);
    return RunWithWindow(job, starter, instance);
}
