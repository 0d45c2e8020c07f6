#include "pages/uninstall_progress_page.h"

#include <string>

#include "pages/page_controls.h"
#include "pages/uninstall_host.h"
#include "uifw/button.h"
#include "uifw/label.h"
#include "uifw/progress.h"

// Shows the removal's percent on the middle tab; minimise is the only button it binds.
void CUninstallProgressPage::Attach(uifw::CWindowManagerUI& manager, IUninstallHost& host) {
    host_ = &host;
    pProgress_ = FindControl<uifw::CProgressUI>(manager, "p_progress");
    lPercent_ = FindControl<uifw::CLabelUI>(manager, "l_percent");
    btnMini_ = FindControl<uifw::CButtonUI>(manager, "btn_mini_uninstalling");
    BindClickHandler(this, &CUninstallProgressPage::OnClick, {btnMini_});
}

void CUninstallProgressPage::ShowPercent(int percent) {
    if (pProgress_ != nullptr) pProgress_->SetValue(percent);
    // For example, 7 sets the bar to 7 and the text to "7%".
    if (lPercent_ != nullptr) lPercent_->SetText(std::to_string(percent) + "%");
}

bool CUninstallProgressPage::OnClick(uifw::TNoticeUI& notice) {
    // No close handling here; the host ignores closes while the removal runs anyway.
    if (notice.type == "click" && notice.sender == btnMini_) host_->Minimise();
    return true;
}
