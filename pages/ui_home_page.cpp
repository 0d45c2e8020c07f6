/*
 * Runs the installer's top-level window, which hosts every page and the shared install state.
 * OnCreate finds the welcome controls, prepares the work folder, looks for an earlier install to
 * choose the default folder, and arms a zero-delay timer for the payload check. ShowPage and
 * SelectPage handle page changes: they swap the background, move a page's root controls into its
 * empty slot and switch tabs. StartInstall checks disk space, the command-line folder and the
 * payload. It then shows the installing page, stops processes, takes back killed runs, creates the
 * folder and begins extraction. Closing destroys the window and ends the process with the report's
 * exit code.
 */
#include "pages/ui_home_page.h"

#include "actions/configured_processes.h"
#include "actions/journal_rollback.h"
#include "actions/journal_runs.h"
#include "actions/vmware_processes.h"
#include "config/ini_info_manager.h"
#include "config/install_location.h"
#include "config/install_refusals.h"
#include "config/install_space.h"
#include "config/work_folder.h"
#include "pages/exit_codes.h"
#include "pages/install_texts.h"
#include "pages/page_controls.h"
#include "pages/ui_custom_install.h"
#include "pages/ui_install_success.h"
#include "pages/ui_installing.h"
#include "pages/user_data_folder.h"
#include "platform/ansi_text.h"
#include "platform/file_utils.h"
#include "uifw/button.h"
#include "uifw/container.h"
#include "uifw/option.h"
#include "uifw/rich_edit.h"
#include "uifw/tab_layout.h"

namespace {

constexpr char kAgreementNotAccepted[] = "请选择同意《Quxlan服务协议》！";
constexpr char kCloseQuestion[] = "模拟器正在安装，\n确定要关闭模拟器吗?";
constexpr char kAgreementAddress[] = "https://www.quxlan.com/agreement/desktop.html";

constexpr char kStep1Background[] = "image\\bg_install_step1.bmp";
constexpr char kStep2Background[] = "image\\bg_install_step2.bmp";
constexpr char kSuccessBackground[] = "image\\bg_install_success.bmp";

// Created hidden: a page's window only lends its controls to the host's, and
// made visible it would be mapped at the screen's corner for a moment, a
// window even in a silent run.
constexpr DWORD kPageStyle = WS_POPUP | WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
// Milliseconds the UI thread sleeps after the install folder step and before extraction starts.
constexpr DWORD kPauseBeforeExtraction = 300;

// Read by the worker threads, written on the UI thread before they start.
IPageHost* installerHost = nullptr;

}  // namespace

IPageHost* InstallerHost() { return installerHost; }
void SetInstallerHost(IPageHost* host) { installerHost = host; }

// The payload check uses the seams' checkPayload, so tests and silent runs use whichever check
// their seams carry.
UI_HomePage::UI_HomePage(PageSeams seams) : seams_(seams), payloadCheck_(seams.checkPayload) {}

// Only reached when the host does not end the process itself (tests).
UI_HomePage::~UI_HomePage() {
    CIniInfoManager::Instance().ClearEntries();
    RemoveWorkFolder();
}

LRESULT UI_HomePage::OnCreate(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    const LRESULT result = CWindowBaseUI::OnCreate(message, wParam, lParam, handled);
    if (result != 0) return result;
    FindControls();
    BindClickHandler(this, &UI_HomePage::OnHomeClick,
                     {btnCustomInstall_, btnMini_, btnClose_, btnProtocolText_, btnInstall_});
    // product_ is passed to PrepareWorkFolder before its uninstallKeyName is read on the next
    // line. The folder's readiness is kept for WorkFolderReady.
    workFolderReady_ = PrepareWorkFolder(workFolder_, product_);
    previousInstallDir_ = FindPreviousInstall(product_.uninstallKeyName);
    installOptions_.installDir = ChooseDefaultInstallFolder(previousInstallDir_);
    EnsureUserDataFolder();
    // Timers come after painting: the check starts once the page is shown.
    ::SetTimer(Handle(), kPayloadCheckTimer, 0, nullptr);
    return result;
}

void UI_HomePage::FindControls() {
    uifw::CWindowManagerUI& manager = Manager();
    tabControl_ = FindControl<uifw::CTabLayoutUI>(manager, "tab_control");
    btnCustomInstall_ = FindControl<uifw::CButtonUI>(manager, "btn_custom_install");
    btnMini_ = FindControl<uifw::CButtonUI>(manager, "btn_mini");
    btnClose_ = FindControl<uifw::CButtonUI>(manager, "btn_close");
    btnProtocolText_ = FindControl<uifw::CButtonUI>(manager, "btn_protocol_text");
    btnInstall_ = FindControl<uifw::CButtonUI>(manager, "btn_install");
    reRead_ = FindControl<uifw::CRichEditUI>(manager, "re_read");
    btnCheckbox_ = FindControl<uifw::COptionUI>(manager, "btn_checkbox");
    topControl_ = manager.FindControlByName("topControl");
    containerCustomInstall_ = FindControl<uifw::CContainerUI>(manager, "Container_custom_install");
    containerInstalling_ = FindControl<uifw::CContainerUI>(manager, "Container_installing");
    containerInstallSuccess_ =
        FindControl<uifw::CContainerUI>(manager, "Container_install_success");
}

LRESULT UI_HomePage::OnClose(UINT, WPARAM wParam, LPARAM, bool&) {
    DestroyWindow(Handle());
    // EndCode may replace wParam with a silent run's recorded failure, and it logs the end. With
    // the production seams endProcess does not return, so the 0 below is reached only in tests.
    seams_.endProcess(report_->EndCode(static_cast<UINT>(wParam)));
    return 0;
}

bool UI_HomePage::OnHomeClick(uifw::TNoticeUI& notice) {
    if (notice.type != "click") return true;
    if (notice.sender == btnCustomInstall_) {
        // With the agreement box cleared the message box is shown and the click returns false, so
        // the page does not change.
        if (!AgreementAccepted()) return false;
        ShowPage("UI_CustomInstall");
    } else if (notice.sender == btnMini_) {
        Minimise();
    } else if (notice.sender == btnClose_) {
        ConfirmClose();
    } else if (notice.sender == btnProtocolText_) {
        seams_.shellOpen(kAgreementAddress, SW_SHOW);
    } else if (notice.sender == btnInstall_) {
        // This is set before the agreement check. startPage 1 tells RefuseForDiskSpace that the
        // start came from this page.
        installOptions_.startPage = 1;
        if (!AgreementAccepted()) return false;
        StartInstall();
    }
    return true;
}

bool UI_HomePage::AgreementAccepted() {
    if (btnCheckbox_ != nullptr && btnCheckbox_->IsChecked()) return true;
    seams_.messageBox(Handle(), kAgreementNotAccepted, kInstallerTitle, MB_OK);
    return false;
}

void UI_HomePage::Minimise() { SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0); }

void UI_HomePage::ConfirmClose() {
    if (seams_.messageBox(Handle(), kCloseQuestion, kInstallerTitle,
                          MB_OKCANCEL | MB_ICONQUESTION) == IDOK) {
        Close(1);
    }
}

void UI_HomePage::StartInstall() {
    int requiredGiB = 0;
    // requiredGiB starts at 0 and is handed by reference to CheckInstallSpace. On refusal its
    // value goes into the message.
    if (!CheckInstallSpace(installOptions_.installDir, requiredGiB)) {
        RefuseForDiskSpace(requiredGiB);
        return;
    }
    report_->Step("disk space", "enough");
    // Disk space is checked first, so a run short of space is refused for space. Each of these two
    // returns false after its own refusal.
    if (!CommandLineFolderAccepted() || !PayloadAccepted()) return;
    ShowPage("UI_Installing");
    StopConfiguredProcesses();
    KillVMwareProcesses();
    const std::string& installDir = installOptions_.installDir;
    // Killed runs are taken back after the processes are stopped and before the folder is tested
    // below.
    TakeBackKilledRuns();
    // Only a folder made here may be removed whole if the extraction fails.
    const bool existed = DirectoryExists(installDir);
    // Example: a folder that already exists gives existed true and installDirCreated_ false. A
    // missing folder that CreateDirectoryW makes gives true, and a failed create leaves false.
    installDirCreated_ =
        !existed && CreateDirectoryW(WidenAnsi(installDir).c_str(), nullptr) != FALSE;
    report_->Step("processes stopped; install folder",
                  existed ? "exists" : installDirCreated_ ? "created" : "not created");
    Sleep(kPauseBeforeExtraction);
    if (installingPage_ != nullptr) installingPage_->StartExtraction();
}

void UI_HomePage::TakeBackKilledRuns() {
    // A killed run may have been installing into either folder.
    std::vector<std::string> folders = {installOptions_.installDir};
    // The earlier folder is added only when its journal path differs from the install folder's, so
    // one journal is not taken back twice.
    if (!previousInstallDir_.empty() &&
        !SameJournalPath(JournalPath(WidenAnsi(previousInstallDir_)),
                         JournalPath(WidenAnsi(installOptions_.installDir)))) {
        folders.push_back(previousInstallDir_);
    }
    for (const std::string& folder : folders) {
        // The global function does the work; each true answer is logged with its folder.
        if (::TakeBackKilledRuns(WidenAnsi(folder))) {
            report_->Step("killed installation taken back", folder);
        }
    }
}

void UI_HomePage::RefuseForDiskSpace(int requiredGiB) {
    report_->Fail(kExitLowDiskSpace, "disk space", LowDiskSpaceMessage(requiredGiB));
    // A refusal from the welcome page (startPage 1) moves to the custom-install page, creating it
    // if needed, so the line has a place to show. From the custom page (startPage 2) the user
    // stays where they are. Fail has already recorded the silent exit code.
    if (installOptions_.startPage == 1) ShowPage("UI_CustomInstall");
    // With no custom-install page ever made, there is nowhere to show the line.
    if (!customInstallPage_) return;
    customInstallPage_->ShowInfo(LowDiskSpaceMessage(requiredGiB));
}

void UI_HomePage::ShowPage(const std::string& pageName) {
    if (pageName == "UI_HomePage") {
        // The welcome page has no slot: only its background and tab 0 are chosen.
        SelectPage(kStep1Background, nullptr, nullptr, 0);
    } else if (pageName == "UI_CustomInstall") {
        ShowCustomInstallPage();
    } else if (pageName == "UI_Installing") {
        ShowInstallingPage();
    } else if (pageName == "UI_InstallSuccess") {
        ShowInstallSuccessPage();
    }
}

void UI_HomePage::ShowCustomInstallPage() {
    // The custom-install page is made once and reused, so the user's choices survive leaving and
    // returning.
    if (!customInstallPage_) {
        customInstallPage_ = std::make_unique<UI_CustomInstall>();
        customInstallPage_->Create(Handle(), "UI_CustomInstall", kPageStyle, WS_EX_WINDOWEDGE);
        customInstallPage_->SetHost(this);
        customInstallPage_->Show(false, true);
        // FillPathField needs the host set two lines above. It runs only at creation, so later
        // visits keep what the user changed.
        customInstallPage_->FillPathField();
    }
    SelectPage(kStep2Background, containerCustomInstall_, customInstallPage_->Root(), 1);
}

void UI_HomePage::ShowInstallingPage() {
    // Each call makes a fresh page. installingPage_ moves to the newest one, and the older ones
    // stay owned by installingPages_.
    auto page = std::make_unique<UI_Installing>();
    page->Create(Handle(), "UI_Installing", kPageStyle, WS_EX_WINDOWEDGE);
    // The worker threads' host is set before extraction can start on this page.
    SetInstallerHost(this);
    page->SetHost(this);
    page->Show(false, true);
    // The slide timer goes on the page's own window, so a page whose Create failed gets no timer.
    if (page->Handle() != nullptr) {
        ::SetTimer(page->Handle(), kSlideTimer, kSlideTimerPeriodMs, nullptr);
    }
    installingPage_ = page.get();
    installingPages_.push_back(std::move(page));
    SelectPage(kStep1Background, containerInstalling_, installingPage_->Root(), 2);
}

void UI_HomePage::ShowInstallSuccessPage() {
    // A silent run shows no finish page and ends here instead.
    if (report_->Silent()) {
        EndSilentRun();
        return;
    }
    auto page = std::make_unique<UI_InstallSuccess>();
    page->Create(Handle(), "UI_InstallSuccess", kPageStyle, WS_EX_WINDOWEDGE);
    page->SetHost(this);
    page->Show(false, true);
    uifw::CControlUI* root = page->Root();
    installSuccessPages_.push_back(std::move(page));
    SelectPage(kSuccessBackground, containerInstallSuccess_, root, 3);
}

void UI_HomePage::SelectPage(const char* background, uifw::CContainerUI* slot,
                             uifw::CControlUI* root, int tab) {
    if (topControl_ != nullptr) topControl_->SetBackgroundImage(background);
    // Only an empty slot takes a root, so a page's controls are moved in at most once.
    if (slot != nullptr && root != nullptr && slot->GetCount() == 0) slot->Add(root);
    if (tabControl_ != nullptr) tabControl_->ShowTab(tab, true);
}
