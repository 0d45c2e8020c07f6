#pragma once

#include <string>

#include "actions/install_journal.h"
#include "extract/creation_record.h"
#include "uifw/window_base.h"

namespace uifw {
class CButtonUI;
class CLabelUI;
class CProgressUI;
}  // namespace uifw

class IPageHost;

// The installing page: progress bar and percent, feature slides, the VMware
// status line, and the install sequence that runs behind them.
// Closing it destroys only its own window (the framework's default).
class UI_Installing : public uifw::CWindowBaseUI {
public:
    void SetHost(IPageHost* host) { host_ = host; }
    // The page's control tree, to be moved into the host's slot.
    uifw::CControlUI* Root() const { return root_; }
    // Prepares and starts the detached extraction worker; returns at once.
    void StartExtraction();

protected:
    const char* WindowClassName() const override { return "UI_Installing"; }
    const char* LayoutFileName() const override { return "UI_Installing.xml"; }
    LRESULT OnCreate(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
    LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool OnPageClick(uifw::TNoticeUI& notice);
    void ShowNextSlide();
    void ShowNextStatusDots();
    void OnInstallProgress(int percent);
    void OnVMwareFinished();
    void OnExtractionError(int code);

    // The install sequence (install_sequence.cpp).
    static DWORD WINAPI ExtractThreadStart(LPVOID page);
    void ExtractThreadProc();
    void BeginJournal(const std::string& installDir, const std::string& previousInstallDir);
    void FinishInstall();
    void ShowFinishPage();

    IPageHost* host_ = nullptr;
    uifw::CControlUI* root_ = nullptr;
    uifw::CButtonUI* btnClose_ = nullptr;
    uifw::CButtonUI* btnMini_ = nullptr;
    uifw::CLabelUI* lLoading_ = nullptr;
    uifw::CProgressUI* pProgress_ = nullptr;
    uifw::CLabelUI* lPercent_ = nullptr;
    uifw::CLabelUI* lInstalling_ = nullptr;
    std::string displayNameCopy_;
    std::string vmwareTargetDir_;
    // What the extraction made or replaced.
    CCreationRecord extractedItems_;
    // Every change of this run, taken back again when it fails.
    CInstallJournal journal_;
};
