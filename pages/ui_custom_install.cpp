/*
 * Runs the custom-install page. OnCreate finds the layout's controls and routes their clicks to
 * OnCustomClick, which hands close, minimise and page changes to the host. The page reads and
 * writes the host's InstallOptions directly. FillPathField shows the proposed folder and any
 * options already cleared. ResetChoices restores the options and the proposed folder before going
 * back to the welcome page. Install copies the check boxes into the options before asking the host
 * to start. A control pointer is null when the layout lacks that control, and the small helpers
 * test it before use.
 */
#include "pages/ui_custom_install.h"

#include "config/install_folder_dialog.h"
#include "config/install_refusals.h"
#include "pages/page_controls.h"
#include "pages/page_host.h"
#include "platform/text_utils.h"
#include "uifw/button.h"
#include "uifw/edit.h"
#include "uifw/label.h"
#include "uifw/option.h"

namespace {

// Gives 1 only when the box exists and is checked, so a missing box turns its option off.
int CheckedFlag(const uifw::COptionUI* box) { return box != nullptr && box->IsChecked() ? 1 : 0; }

void CheckBox(uifw::COptionUI* box) {
    if (box != nullptr) box->SetChecked(true, true);
}

void UncheckBox(uifw::COptionUI* box) {
    if (box != nullptr) box->SetChecked(false, true);
}

}  // namespace

LRESULT UI_CustomInstall::OnCreate(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    const LRESULT result = CWindowBaseUI::OnCreate(message, wParam, lParam, handled);
    // A nonzero result from the base is passed back at once, and every control pointer stays null.
    if (result != 0) return result;
    uifw::CWindowManagerUI& manager = Manager();
    root_ = manager.FindControlByName("root");
    btnReturn_ = FindControl<uifw::CButtonUI>(manager, "btn_return");
    btnClose_ = FindControl<uifw::CButtonUI>(manager, "btn_close");
    btnMini_ = FindControl<uifw::CButtonUI>(manager, "btn_mini");
    btnInstall_ = FindControl<uifw::CButtonUI>(manager, "btn_install");
    btnBrowser_ = FindControl<uifw::CButtonUI>(manager, "btn_browser");
    btnCbShortcut_ = FindControl<uifw::COptionUI>(manager, "btn_cb_shortcut");
    btnCbLaunchbar_ = FindControl<uifw::COptionUI>(manager, "btn_cb_Launchbar");
    lInfo_ = FindControl<uifw::CLabelUI>(manager, "l_info");
    btnCbAutorun_ = FindControl<uifw::COptionUI>(manager, "btn_cb_autorun");
    editPath_ = FindControl<uifw::CEditUI>(manager, "edit_path");

    // BindClickHandler skips null entries, so a control missing from the layout gets no handler.
    BindClickHandler(this, &UI_CustomInstall::OnCustomClick,
                     {btnReturn_, btnClose_, btnMini_, btnInstall_, btnBrowser_, btnCbShortcut_,
                      btnCbLaunchbar_, lInfo_, btnCbAutorun_, editPath_});
    return result;
}

void UI_CustomInstall::FillPathField() {
    // Without a host there is nothing to fill, so SetHost must come before this call.
    if (host_ == nullptr) return;
    SetPathField(host_->ProposedInstallDir());
    // Options the command line cleared show cleared.
    const InstallOptions& options = host_->Options();
    if (!options.createDesktopShortcut) UncheckBox(btnCbShortcut_);
    if (!options.addQuickLaunch) UncheckBox(btnCbLaunchbar_);
    if (!options.autoRun) UncheckBox(btnCbAutorun_);
}

void UI_CustomInstall::ShowInfo(const std::string& text) {
    if (lInfo_ != nullptr) lInfo_->SetText(text);
}

void UI_CustomInstall::SetPathField(const std::string& text) {
    if (editPath_ != nullptr) editPath_->SetText(text);
}

bool UI_CustomInstall::OnCustomClick(uifw::TNoticeUI& notice) {
    // Any other notice, or a click before SetHost, returns true without acting.
    if (notice.type != "click" || host_ == nullptr) return true;
    if (notice.sender == btnReturn_) ResetChoices();
    if (notice.sender == btnMini_) host_->Minimise();
    if (notice.sender == btnClose_) host_->ConfirmClose();
    if (notice.sender == btnBrowser_) BrowseFolder();
    // Only Install's answer is passed back: false when the path is refused.
    if (notice.sender == btnInstall_) return Install();
    return true;
}

void UI_CustomInstall::ResetChoices() {
    CheckBox(btnCbShortcut_);
    CheckBox(btnCbLaunchbar_);
    CheckBox(btnCbAutorun_);
    InstallOptions& options = host_->Options();
    options.createDesktopShortcut = 1;
    options.addQuickLaunch = 1;
    options.autoRun = 1;
    // A folder typed or browsed earlier is replaced by the proposed one.
    options.installDir = host_->ProposedInstallDir();
    SetPathField(options.installDir);
    ShowInfo("");
    host_->ShowPage("UI_HomePage");
}

void UI_CustomInstall::BrowseFolder() {
    ShowInfo("");
    // The options' folder goes to BrowseInstallFolder by reference, and the field is refreshed
    // from it only when the browse returns true.
    std::string& installDir = host_->Options().installDir;
    if (BrowseInstallFolder(installDir, host_->Seams().folderDialog)) SetPathField(installDir);
}

bool UI_CustomInstall::Install() {
    InstallOptions& options = host_->Options();
    // The check boxes decide, not earlier option values: an option cleared on the command line but
    // checked again here is turned back on.
    options.createDesktopShortcut = CheckedFlag(btnCbShortcut_);
    options.addQuickLaunch = CheckedFlag(btnCbLaunchbar_);
    options.autoRun = CheckedFlag(btnCbAutorun_);
    // startPage 2 marks a start from this page; the welcome page's install button sets 1 instead.
    options.startPage = 2;
    // A path with Chinese characters keeps the user on this page with the refusal line, and
    // nothing starts.
    if (ContainsChineseCharacters(options.installDir)) {
        ShowInfo(kChinesePathMessage);
        return false;
    }
    host_->StartInstall();
    return true;
}
