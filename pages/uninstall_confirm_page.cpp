/*
 * Wires the question page: Attach fills in the question with the display name and binds the four
 * buttons to OnClick, which turns each click into a host call.
 */
#include "pages/uninstall_confirm_page.h"

#include "pages/page_controls.h"
#include "pages/uninstall_host.h"
#include "pages/uninstall_texts.h"
#include "uifw/button.h"
#include "uifw/label.h"

void CUninstallConfirmPage::Attach(uifw::CWindowManagerUI& manager, IUninstallHost& host,
                                   const std::string& displayName) {
    host_ = &host;
    lQuestion_ = FindControl<uifw::CLabelUI>(manager, "l_question");
    btnUninstall_ = FindControl<uifw::CButtonUI>(manager, "btn_uninstall");
    btnCancel_ = FindControl<uifw::CButtonUI>(manager, "btn_cancel");
    btnMini_ = FindControl<uifw::CButtonUI>(manager, "btn_mini");
    btnClose_ = FindControl<uifw::CButtonUI>(manager, "btn_close");
    // A missing label just keeps the layout's own text.
    if (lQuestion_ != nullptr) lQuestion_->SetText(UninstallQuestion(displayName));
    BindClickHandler(this, &CUninstallConfirmPage::OnClick,
                     {btnUninstall_, btnCancel_, btnMini_, btnClose_});
}

bool CUninstallConfirmPage::OnClick(uifw::TNoticeUI& notice) {
    if (notice.type != "click") return true;
    if (notice.sender == btnUninstall_) {
        host_->ConfirmUninstall();
    } else if (notice.sender == btnCancel_ || notice.sender == btnClose_) {
        host_->CloseUninstaller();
    } else if (notice.sender == btnMini_) {
        host_->Minimise();
    }
    return true;
}
