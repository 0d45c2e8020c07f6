// The install sequence behind the installing page: the extraction worker,
// the progress hook, and everything that follows a complete extraction.

#include <windows.h>
#include <shlobj.h>

#include "actions/autorun_links.h"
#include "actions/compatibility_flag.h"
#include "actions/driver_removal.h"
#include "actions/install_messages.h"
#include "actions/install_report.h"
#include "actions/journal_runs.h"
#include "actions/noted_link.h"
#include "actions/previous_install.h"
#include "actions/taskbar_pin.h"
#include "actions/uninstall_entry.h"
#include "actions/uninstall_entry_facts.h"
#include "actions/vbox_driver.h"
#include "actions/vmware_decision.h"
#include "actions/vmware_install.h"
#include "config/payload_locator.h"
#include "config/work_folder.h"
#include "extract/archive_extractor.h"
#include "pages/install_texts.h"
#include "pages/page_host.h"
#include "pages/ui_installing.h"
#include "platform/ansi_text.h"
#include "platform/file_utils.h"
#include "platform/folder_totals.h"
#include "platform/shell_folders.h"
#include "platform/shell_link.h"
#include "platform/unique_handle.h"

namespace {

// Lets the earlier version's driver-removal tool settle before its files go.
constexpr DWORD kWorkerStartDelayMs = 1000;

// Workers never touch the page: they post to its window, found through the
// process-wide host.
void PostToInstallingPage(UINT message, int value) {
    IPageHost* host = InstallerHost();
    UI_Installing* page = host != nullptr ? host->InstallingPage() : nullptr;
    if (page != nullptr) PostMessageA(page->Handle(), message, static_cast<WPARAM>(value), 0);
}

// The progress hook, called on the extraction worker.
void PostInstallProgress(int percent) { PostToInstallingPage(WM_INSTALL_PROGRESS, percent); }

const char* Done(bool done) { return done ? "done" : "failed"; }

// The extraction's code and, on success, what the install folder now holds.
std::string ExtractionSummary(int result, const std::string& installDir) {
    std::string summary = "code " + std::to_string(result);
    if (result != EXTRACT_OK) return summary;
    const FolderTotals totals = CountFolder(WidenAnsi(installDir));
    return summary + ", " + std::to_string(totals.files) + " files, " +
           std::to_string(totals.bytes) + " bytes in the install folder";
}

}  // namespace

void UI_Installing::StartExtraction() {
    // Another user may have swapped the library in a folder we could not
    // secure; loading it would run their code with our rights.
    if (!host_->WorkFolderReady()) {
        PostMessage(WM_INSTALL_ERROR, static_cast<WPARAM>(EXTRACT_ERR_LOAD_LIBRARY));
        return;
    }
    const std::string libraryPath = host_->WorkFolder() + "\\" + kLibraryFileName;
    ArchiveExtractor& extractor = ArchiveExtractor::Instance();
    extractor.SetLibraryPath(libraryPath);
    extractor.SetProgressEnabled(false);
    extractor.SetCreationRecord(&extractedItems_);
    OutputDebugStringA(("开始释放解压文件，7z库文件地址为" + libraryPath + "\n").c_str());

    const std::string previousInstallDir = host_->PreviousInstallDir();
    BeginJournal(host_->InstallDir(), previousInstallDir);
    host_->Report().Step("earlier version",
                         previousInstallDir.empty() ? "none" : previousInstallDir);
    if (!previousInstallDir.empty()) {
        // Noted first: a kill right after the tool started must still bring
        // the earlier driver back.
        if (IsFileReadable(previousInstallDir + "\\quxlanvm\\UnReg.exe")) {
            journal_.Append(JournalRecordKind::DriverToolRan,
                            {JournalPath(WidenAnsi(previousInstallDir))}, kRecordDriverRemoval);
        }
        deAttachSys(previousInstallDir, host_->UnregProcessHandles());
    }

    // Detached: the handle is closed at once and nothing joins the worker.
    UniqueHandle worker(CreateThread(nullptr, 0, &UI_Installing::ExtractThreadStart, this, 0, nullptr));
    // Without a worker nothing would ever end this page.
    if (!worker) PostMessage(WM_INSTALL_ERROR, static_cast<WPARAM>(EXTRACT_ERR_EXTRACT));
}

void UI_Installing::BeginJournal(const std::string& installDir,
                                 const std::string& previousInstallDir) {
    const bool written = journal_.BeginRun(WidenAnsi(installDir), host_->InstallDirCreated());
    host_->Report().Step("install journal",
                         NarrowToAnsi(journal_.Path()) +
                             (written ? "" : " (written once the folder is there)"));
    journal_.CarryFrom(WidenAnsi(previousInstallDir));
    // Written at start-up, before there was a journal.
    journal_.RegistryValueNoted(true, CompatibilityPersistedKey(), OwnModulePath());
    extractedItems_.SetListener(&journal_);
}

DWORD WINAPI UI_Installing::ExtractThreadStart(LPVOID page) {
    static_cast<UI_Installing*>(page)->ExtractThreadProc();
    return 0;
}

void UI_Installing::ExtractThreadProc() {
    WaitForUnregProcess(host_->UnregProcessHandles());
    Sleep(kWorkerStartDelayMs);
    Sleep(0);
    if (!host_->PreviousInstallDir().empty()) {
        const CRunReport& report = host_->Report();
        RemovePreviousInstall(host_->PreviousInstallDir(), journal_,
                              [&report](const std::string& step) {
                                  report.Step("removal of the earlier version", step);
                              });
    }

    ArchiveExtractor::Instance().SetProgressCallback(&PostInstallProgress);
    const std::wstring ownPath = OwnModulePath();
    const int result = ExtractPayload(ownPath, host_->InstallDir(), FindPayloadStart(ownPath));
    host_->Report().Step("extraction", ExtractionSummary(result, host_->InstallDir()));
    if (result != EXTRACT_OK) PostToInstallingPage(WM_INSTALL_ERROR, result);
}

void UI_Installing::FinishInstall() {
    const std::string installDir = host_->InstallDir();
    const std::string productExeName = host_->ProductExeName();
    CRunReport& report = host_->Report();
    if (DirectoryExists(installDir + "\\quxlanvm")) {
        journal_.Append(JournalRecordKind::DriverToolRan, {JournalPath(WidenAnsi(installDir))});
    }
    InstallVBoxDriver(installDir);
    report.Step("driver registration", "done");
    // Kept until now so that a run killed while the driver tool ran (up to
    // 18 s) is still taken back whole; gone before the entry's size is taken.
    extractedItems_.DiscardBackups();
    WriteUninstallEntry(host_->UninstallKeyName(), installDir, displayNameCopy_, journal_);
    WriteUninstallEntryFacts(host_->UninstallKeyName(), installDir, journal_);
    report.Step("uninstall entry",
                displayNameCopy_.empty() ? "no display name written" : "written");

    const std::string productExe = installDir + "\\" + productExeName;
    const std::string uninstaller = installDir + "\\" + host_->UninstallerName();
    report.Step("start-menu link",
                Done(SaveNotedLink(journal_, kStartMenuLink, productExe, displayNameCopy_)));
    report.Step("start-menu uninstall link",
                Done(SaveNotedLink(journal_, kStartMenuLink, uninstaller, "卸载" + displayNameCopy_)));
    const InstallOptions& options = host_->Options();
    if (options.createDesktopShortcut) {
        report.Step("desktop link",
                    Done(SaveNotedLink(journal_, kDesktopLink, productExe, displayNameCopy_)));
    }
    if (options.addQuickLaunch) {
        journal_.Append(JournalRecordKind::PinAdded,
                        {JournalPath(WidenAnsi(productExe)),
                         WidenAnsi(PinCommandLine(installDir, productExeName)),
                         WidenAnsi(UnpinCommandLine(installDir, productExeName))});
        PinToTaskbar(installDir, productExeName);
        report.Step("taskbar pin", "requested");
    }
    if (options.autoRun) {
        CreateAutoRunLinks(SpecialFolderPath(CSIDL_STARTUP), installDir, journal_);
        report.Step("Startup-folder link", "done");
    }
    report.Step("report tool copied", Done(CopySubmitTool(installDir)));
    report.Step("install report", SubmitInstallReport(installDir) ? "started" : "not started");

    const std::string workFolder = host_->WorkFolder();
    DeleteFileInFolder(workFolder, kLibraryFileName);
    DeleteFileInFolder(workFolder, kIniFileName);
    journal_.FinishRun();

    if (IsFileReadable(installDir + "\\VMware14.exe") && NeedVMwareInstall(vmwareTargetDir_)) {
        const HWND page = Handle();
        const bool started = StartVMwareInstall(
            installDir, vmwareTargetDir_, host_->PackageVMwareVersion(), page,
            [page] { SetTimer(page, kStatusTimer, kStatusTimerPeriodMs, nullptr); });
        report.Step("VMware Workstation", started ? "installing" : "failed to start");
        if (started) return;
        // No worker will post the end of the VMware step: finish now.
        KillTimer(page, kStatusTimer);
    }
    ShowFinishPage();
}

void UI_Installing::ShowFinishPage() {
    host_->ShowPage("UI_InstallSuccess");
    KillTimer(Handle(), kSlideTimer);
}
