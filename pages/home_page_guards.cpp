// The page host's refusals before the first change to the system, and the
// end of a silent run.

#include "config/install_location.h"
#include "config/install_refusals.h"
#include "config/installer_title.h"
#include "config/work_folder.h"
#include "pages/exit_codes.h"
#include "pages/install_texts.h"
#include "pages/ui_custom_install.h"
#include "pages/ui_home_page.h"
#include "platform/text_utils.h"

namespace {

constexpr char kDamagedInstaller[] = "安装包已损坏，请重新下载。";

}  // namespace

std::string UI_HomePage::ProposedInstallDir() const {
    return commandLineDir_.empty() ? ChooseDefaultInstallFolder(previousInstallDir_)
                                   : commandLineDir_;
}

void UI_HomePage::ProposeInstallDir(const std::string& folder) {
    commandLineDir_ = folder;
    installOptions_.installDir = folder;
    if (customInstallPage_) customInstallPage_->FillPathField();
}

bool UI_HomePage::PayloadIntact() {
    const PayloadIntegrity integrity = payloadCheck_.Result();
    report_->Step("installer file", PayloadIntegrityName(integrity));
    return integrity == PayloadIntegrity::Intact;
}

// The custom-install page checks a folder the user picked; a folder from
// the command line may go straight to the install from the welcome page.
bool UI_HomePage::CommandLineFolderAccepted() {
    const std::string& installDir = installOptions_.installDir;
    if (commandLineDir_.empty() || installDir != commandLineDir_ ||
        !ContainsChineseCharacters(installDir)) {
        report_->Step("install folder", installDir);
        return true;
    }
    report_->Fail(kExitFolderRefused, "install folder", installDir + ": " + kChinesePathMessage);
    if (installOptions_.startPage == 1) ShowPage("UI_CustomInstall");
    if (customInstallPage_) customInstallPage_->ShowInfo(kChinesePathMessage);
    return false;
}

// Nothing has changed yet: the work folder, which only this run made,
// goes, and the installer ends.
bool UI_HomePage::PayloadAccepted() {
    if (PayloadIntact()) return true;
    report_->Fail(kExitDamagedInstaller, "installer file", "damaged, nothing changed");
    seams_.messageBox(Handle(), kDamagedInstaller, kInstallerTitle, MB_OK | MB_ICONERROR);
    RemoveWorkFolder();
    Close(1);
    return false;
}

void UI_HomePage::EndSilentRun() {
    RemoveWorkFolder();
    Close(kExitSuccess);
}

LRESULT UI_HomePage::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER && wParam == kPayloadCheckTimer) {
        ::KillTimer(Handle(), kPayloadCheckTimer);
        payloadCheck_.StartInBackground();
        return 0;
    }
    return CWindowBaseUI::ProcessMessage(message, wParam, lParam);
}
