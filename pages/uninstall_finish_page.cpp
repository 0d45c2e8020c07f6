/*
 * Shows the removal's outcome on the result tab. ShowOutcome records the exit code and swaps the
 * background and texts for a full or partial result; the host reads ExitCode when the window
 * closes.
 */
#include "pages/uninstall_finish_page.h"

#include "pages/page_controls.h"
#include "pages/uninstall_exit_codes.h"
#include "pages/uninstall_host.h"
#include "pages/uninstall_texts.h"
#include "uifw/button.h"
#include "uifw/label.h"

namespace {
constexpr char kDoneBackground[] = "image\\bg_uninstall_done.bmp";
constexpr char kPartialBackground[] = "image\\bg_uninstall_partial.bmp";
}  // namespace

void CUninstallFinishPage::Attach(uifw::CWindowManagerUI& manager, IUninstallHost& host) {
    host_ = &host;
    page_ = manager.FindControlByName("page_finished");
    lHeadline_ = FindControl<uifw::CLabelUI>(manager, "l_headline");
    lDetail_ = FindControl<uifw::CLabelUI>(manager, "l_detail");
    btnFinish_ = FindControl<uifw::CButtonUI>(manager, "btn_finish");
    // The suffixed names matter: the lookup runs in the shared manager, where the plain names
    // resolve to the confirm page's buttons.
    btnMini_ = FindControl<uifw::CButtonUI>(manager, "btn_mini_finished");
    btnClose_ = FindControl<uifw::CButtonUI>(manager, "btn_close_finished");
    BindClickHandler(this, &CUninstallFinishPage::OnClick, {btnFinish_, btnMini_, btnClose_});
}

void CUninstallFinishPage::ShowOutcome(bool complete, const std::string& displayName,
                                       const std::string& installDir) {
    // complete gives 0 (kUninstallDone), otherwise 30 (kUninstallItemsLeft); exitCode_ stays 0
    // until this runs.
    exitCode_ = complete ? kUninstallDone : kUninstallItemsLeft;
    if (page_ != nullptr) page_->SetBackgroundImage(complete ? kDoneBackground : kPartialBackground);
    if (lHeadline_ != nullptr) lHeadline_->SetText(UninstallDoneHeadline(complete));
    if (lDetail_ != nullptr) {
        lDetail_->SetText(UninstallDoneDetail(displayName, complete, installDir));
    }
}

bool CUninstallFinishPage::OnClick(uifw::TNoticeUI& notice) {
    if (notice.type != "click") return true;
    // Both end the uninstaller with the code set above, because the host's close reads it while
    // this tab shows.
    if (notice.sender == btnFinish_ || notice.sender == btnClose_) {
        host_->CloseUninstaller();
    } else if (notice.sender == btnMini_) {
        host_->Minimise();
    }
    return true;
}
