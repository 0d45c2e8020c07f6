/*
 * Drives the installing page. OnCreate finds the controls, and ProcessMessage routes timer ticks
 * and the install worker's posted messages to the handlers below. Ticks rotate the slide and the
 * status dots. Progress updates the bar and label and starts FinishInstall at the first 100. A
 * finished message checks the sub-install, clears leftovers and shows the finish page, while an
 * error rolls the run back and closes the installer with 1.
 */
#include "pages/ui_installing.h"

#include <cstdio>

#include "actions/install_messages.h"
#include "actions/vmware_leftovers.h"
#include "actions/vmware_logs.h"
#include "config/work_folder.h"
#include "pages/exit_codes.h"
#include "pages/failed_install_cleanup.h"
#include "pages/install_texts.h"
#include "pages/page_controls.h"
#include "pages/page_host.h"
#include "uifw/button.h"
#include "uifw/label.h"
#include "uifw/progress.h"

namespace {

// Shared by every installing page of the process and never reset: the next
// slide, the next status suffix, and whether the 100 percent step ran.
int slideIndex = 0;
int dotsIndex = 0;
bool sequenceStarted = false;

// Cycled by ShowNextSlide: three ticks show pic2, pic3 and pic1, and the fourth wraps back to
// pic2.
const char* const kSlides[] = {"loading_pic2.bmp", "loading_pic3.bmp", "loading_pic1.bmp"};
// Four suffixes, so the status line repeats its pattern every four status-timer ticks.
const char* const kStatusDots[] = {" ", ".", "..", "..."};
constexpr int kSlideCount = sizeof kSlides / sizeof kSlides[0];
constexpr int kStatusDotsCount = sizeof kStatusDots / sizeof kStatusDots[0];

}  // namespace

LRESULT UI_Installing::OnCreate(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    const LRESULT result = CWindowBaseUI::OnCreate(message, wParam, lParam, handled);
    if (result != 0) return result;
    uifw::CWindowManagerUI& manager = Manager();
    root_ = manager.FindControlByName("root");
    btnClose_ = FindControl<uifw::CButtonUI>(manager, "btn_close");
    btnMini_ = FindControl<uifw::CButtonUI>(manager, "btn_mini");
    lLoading_ = FindControl<uifw::CLabelUI>(manager, "l_loading");
    lPercent_ = FindControl<uifw::CLabelUI>(manager, "l_percent");
    lInstalling_ = FindControl<uifw::CLabelUI>(manager, "l_installing");
    pProgress_ = FindControl<uifw::CProgressUI>(manager, "p_progress");

    // The progress control is bound too, though the handler below acts only on the minimise
    // button.
    BindClickHandler(this, &UI_Installing::OnPageClick, {btnClose_, btnMini_, pProgress_});
    return result;
}

bool UI_Installing::OnPageClick(uifw::TNoticeUI& notice) {
    // The close button is disabled by the layout: closing mid-install is not offered.
    if (notice.type == "click" && notice.sender == btnMini_) host_->Minimise();
    return true;
}

LRESULT UI_Installing::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_TIMER:
            // wParam holds the timer's id. Each message is handled here and then still reaches the
            // base class below.
            if (wParam == kSlideTimer) ShowNextSlide();
            if (wParam == kStatusTimer) ShowNextStatusDots();
            break;
        case WM_INSTALL_PROGRESS:
            OnInstallProgress(static_cast<int>(wParam));
            break;
        case WM_INSTALL_FINISHED:
            OnVMwareFinished();
            break;
        case WM_INSTALL_ERROR:
            OnExtractionError(static_cast<int>(wParam));
            break;
        default:
            break;
    }
    return CWindowBaseUI::ProcessMessage(message, wParam, lParam);
}

void UI_Installing::ShowNextSlide() {
    // Wraps before use rather than after, so an index left at kSlideCount by the last tick
    // restarts at 0.
    if (slideIndex >= kSlideCount) slideIndex = 0;
    if (lLoading_ != nullptr) {
        lLoading_->SetBackgroundImage(std::string("image\\") + kSlides[slideIndex]);
    }
    ++slideIndex;
}

void UI_Installing::ShowNextStatusDots() {
    if (dotsIndex >= kStatusDotsCount) dotsIndex = 0;
    if (lInstalling_ != nullptr) {
        lInstalling_->SetText(std::string("正在安装VMware") + kStatusDots[dotsIndex]);
    }
    ++dotsIndex;
}

void UI_Installing::OnInstallProgress(int percent) {
    if (pProgress_ != nullptr) pProgress_->SetValue(percent);
    // Two steps: 42 becomes "42" and then "42%". snprintf truncates to the ten-byte buffers rather
    // than writing past them.
    char number[10] = {};
    std::snprintf(number, sizeof number, "%d", percent);
    char text[10] = {};
    std::snprintf(text, sizeof text, "%s%%", number);
    if (lPercent_ != nullptr) lPercent_->SetText(text);

    // The shared flag makes the finishing sequence start once, even if a 100 arrives again or from
    // another page instance.
    if (percent == 100 && !sequenceStarted) {
        sequenceStarted = true;
        FinishInstall();
    }
}

void UI_Installing::OnVMwareFinished() {
    const bool vmwareInstalled = CheckVMwareInstallLog();
    host_->Report().Step("VMware Workstation", vmwareInstalled ? "installed" : "failed");
    if (!vmwareInstalled) {
        host_->Seams().messageBox(nullptr, "VMware14安装失败,请稍后再次自行手动安装!",
                                  kInstallerTitle, MB_OK);
    }
    // The status timer stops before the final text is set; otherwise the next tick would overwrite
    // it with a dotted status line.
    KillTimer(Handle(), kStatusTimer);
    if (lInstalling_ != nullptr) lInstalling_->SetText("VMware完成安装");
    RemoveVMwareLeftovers(host_->InstallDir());
    ShowFinishPage();
}

void UI_Installing::OnExtractionError(int code) {
    host_->Seams().messageBox(nullptr, ExtractionErrorText(code).c_str(), kInstallerTitle, MB_OK);
    RemoveWorkFolder();
    // putBack picks both the reported code and its wording: a restored earlier state reports
    // kExitRollbackDone, otherwise the code comes from the extraction error.
    const bool putBack =
        RemoveFailedInstall(host_->InstallDir(), host_->InstallDirCreated(), journal_);
    host_->Report().Fail(putBack ? kExitRollbackDone : ExtractionExitCode(code), "clean-up",
                         putBack ? "run taken back, earlier state put back"
                                 : "run taken back, install folder removed");
    host_->CloseInstaller(1);
}
