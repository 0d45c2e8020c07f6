#pragma once

#include <memory>
#include <string>
#include <vector>

#include "actions/driver_removal.h"
#include "config/product_info.h"
#include "pages/install_options.h"
#include "pages/page_host.h"
#include "pages/page_seams.h"
#include "pages/payload_check.h"
#include "pages/run_report.h"
#include "uifw/window_base.h"

namespace uifw {
class CButtonUI;
class CContainerUI;
class COptionUI;
class CRichEditUI;
class CTabLayoutUI;
class CControlUI;
}  // namespace uifw

class UI_CustomInstall;
class UI_Installing;
class UI_InstallSuccess;

// The installer's one top-level window: the welcome page in tab 0 and the
// slots the other pages' controls are moved into. It owns the install state
// every page shares.
class UI_HomePage final : public uifw::CWindowBaseUI, public IPageHost {
public:
    explicit UI_HomePage(PageSeams seams = SystemPageSeams());
    ~UI_HomePage() override;

    void ShowPage(const std::string& pageName) override;
    void StartInstall() override;
    void CloseInstaller(UINT exitCode) override { Close(exitCode); }
    void Minimise() override;
    void ConfirmClose() override;

    InstallOptions& Options() override { return installOptions_; }
    std::string InstallDir() const override { return installOptions_.installDir; }
    std::string UninstallKeyName() const override { return product_.uninstallKeyName; }
    std::string ProductExeName() const override { return product_.productExeName; }
    std::string DisplayName() const { return product_.displayName; }
    std::string UninstallerName() const override { return product_.uninstallerName; }
    std::string PackageVMwareVersion() const override { return product_.packageVMwareVersion; }
    std::string PreviousInstallDir() const override { return previousInstallDir_; }
    std::string WorkFolder() const override { return workFolder_; }
    bool WorkFolderReady() const override { return workFolderReady_; }
    bool InstallDirCreated() const override { return installDirCreated_; }
    UnregProcess& UnregProcessHandles() override { return unregProcess_; }
    UI_Installing* InstallingPage() const override { return installingPage_; }
    UI_CustomInstall* CustomInstallPage() const { return customInstallPage_.get(); }
    const PageSeams& Seams() const override { return seams_; }
    CRunReport& Report() override { return *report_; }
    // The run's report, made before the host by start-up; it must outlive
    // the host.
    void UseRunReport(CRunReport& report) { report_ = &report; }
    std::string ProposedInstallDir() const override;
    // The folder of /D=, proposed instead of the default one and checked
    // like a folder the user picked.
    void ProposeInstallDir(const std::string& folder);
    // Whether the installer's own file is whole; asks the check only once.
    bool PayloadIntact();

protected:
    const char* WindowClassName() const override { return "UI_HomePage"; }
    const char* LayoutFileName() const override { return "UI_HomePage.xml"; }
    LRESULT OnCreate(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
    // Destroys the window and ends the process with wParam as exit code.
    LRESULT OnClose(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
    // Starts the check of the installer's file once the first paint is done.
    LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void FindControls();
    bool OnHomeClick(uifw::TNoticeUI& notice);
    // False, after the agreement box, when the check box is cleared.
    bool AgreementAccepted();
    void RefuseForDiskSpace(int requiredGiB);
    // Before this run changes anything: an earlier run that was killed in
    // the install folder or the earlier version's folder is taken back.
    void TakeBackKilledRuns();
    void ShowCustomInstallPage();
    void ShowInstallingPage();
    void ShowInstallSuccessPage();
    // The refusals before the first change (home_page_guards.cpp): false
    // after the refusal was shown or recorded.
    bool CommandLineFolderAccepted();
    bool PayloadAccepted();
    // A silent run ends where the finish page would show.
    void EndSilentRun();
    // The background of the welcome slot, the page's controls into its slot
    // while the slot is empty, and the tab.
    void SelectPage(const char* background, uifw::CContainerUI* slot, uifw::CControlUI* root,
                    int tab);

    PageSeams seams_;
    // A run with windows and no log unless start-up gives another.
    CRunReport ownReport_;
    CRunReport* report_ = &ownReport_;
    CPayloadCheck payloadCheck_;
    std::string commandLineDir_;
    uifw::CTabLayoutUI* tabControl_ = nullptr;
    uifw::CButtonUI* btnCustomInstall_ = nullptr;
    uifw::CButtonUI* btnMini_ = nullptr;
    uifw::CButtonUI* btnClose_ = nullptr;
    uifw::CButtonUI* btnProtocolText_ = nullptr;
    uifw::CButtonUI* btnInstall_ = nullptr;
    uifw::CRichEditUI* reRead_ = nullptr;
    uifw::COptionUI* btnCheckbox_ = nullptr;
    uifw::CControlUI* topControl_ = nullptr;
    uifw::CContainerUI* containerCustomInstall_ = nullptr;
    uifw::CContainerUI* containerInstalling_ = nullptr;
    uifw::CContainerUI* containerInstallSuccess_ = nullptr;
    UnregProcess unregProcess_;
    std::unique_ptr<UI_CustomInstall> customInstallPage_;
    // Every installing and finish page ever made stays alive: the first
    // one's controls stay in their slot.
    std::vector<std::unique_ptr<UI_Installing>> installingPages_;
    std::vector<std::unique_ptr<UI_InstallSuccess>> installSuccessPages_;
    UI_Installing* installingPage_ = nullptr;
    InstallOptions installOptions_;
    ProductInfo product_;
    std::string previousInstallDir_;
    std::string workFolder_;
    bool workFolderReady_ = false;
    bool installDirCreated_ = false;
};
