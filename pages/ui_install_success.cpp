/*
 * Runs the finish page. Its close and open buttons both remove the work folder and close the
 * installer with code 1. Open first starts the installed program through the host's shellOpen
 * seam, and minimise goes to the host.
 */
#include "pages/ui_install_success.h"

#include "config/work_folder.h"
#include "pages/page_controls.h"
#include "pages/page_host.h"
#include "uifw/button.h"

LRESULT UI_InstallSuccess::OnCreate(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    const LRESULT result = CWindowBaseUI::OnCreate(message, wParam, lParam, handled);
    if (result != 0) return result;
    uifw::CWindowManagerUI& manager = Manager();
    root_ = manager.FindControlByName("root");
    btnClose_ = FindControl<uifw::CButtonUI>(manager, "btn_close");
    btnMini_ = FindControl<uifw::CButtonUI>(manager, "btn_mini");
    btnOpen_ = FindControl<uifw::CButtonUI>(manager, "btn_Open");

    BindClickHandler(this, &UI_InstallSuccess::OnPageClick, {btnClose_, btnMini_, btnOpen_});
    return result;
}

bool UI_InstallSuccess::OnPageClick(uifw::TNoticeUI& notice) {
    if (notice.type != "click") return true;
    if (notice.sender == btnClose_) {
        // The work folder is removed before CloseInstaller, because in production closing ends the
        // process at once and no clean-up runs after it.
        RemoveWorkFolder();
        host_->CloseInstaller(1);
    } else if (notice.sender == btnMini_) {
        host_->Minimise();
    } else if (notice.sender == btnOpen_) {
        RemoveWorkFolder();
        // The program path is the install folder, a backslash and the product's exe name. With the
        // silent seams shellOpen starts nothing.
        host_->Seams().shellOpen((host_->InstallDir() + "\\" + host_->ProductExeName()).c_str(),
                                 SW_SHOWNORMAL);
        host_->CloseInstaller(1);
    }
    return true;
}
