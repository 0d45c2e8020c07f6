#include "pages/ui_install_success.h"

#include "pages/ui_home_page.h"
#include "startup/work_folder.h"
#include "uifw/button.h"

LRESULT UI_InstallSuccess::OnCreate(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    const LRESULT result = CWindowBaseUI::OnCreate(message, wParam, lParam, handled);
    uifw::CWindowManagerUI& manager = Manager();
    root_ = manager.FindControlByName("root");
    btnClose_ = dynamic_cast<uifw::CButtonUI*>(manager.FindControlByName("btn_close"));
    btnMini_ = dynamic_cast<uifw::CButtonUI*>(manager.FindControlByName("btn_mini"));
    btnOpen_ = dynamic_cast<uifw::CButtonUI*>(manager.FindControlByName("btn_Open"));

    const uifw::CNoticeDelegate<UI_InstallSuccess, UI_InstallSuccess> onClick(
        this, &UI_InstallSuccess::OnPageClick);
    for (uifw::CButtonUI* button : {btnClose_, btnMini_, btnOpen_}) {
        if (button != nullptr) button->OnNotify += onClick;
    }
    return result;
}

LRESULT UI_InstallSuccess::OnClose(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    return CWindowBaseUI::OnClose(message, wParam, lParam, handled);
}

bool UI_InstallSuccess::OnPageClick(uifw::TNoticeUI& notice) {
    if (notice.type != "click") return true;
    if (notice.sender == btnClose_) {
        RemoveWorkFolder();
        host_->Close(1);
    } else if (notice.sender == btnMini_) {
        host_->Minimise();
    } else if (notice.sender == btnOpen_) {
        RemoveWorkFolder();
        host_->Seams().shellOpen((host_->InstallDir() + "\\" + host_->ProductExeName()).c_str(),
                                 SW_SHOWNORMAL);
        host_->Close(1);
    }
    return true;
}
