#pragma once

#include <string>

#include "uifw/notice.h"
#include "uifw/window_manager.h"

namespace uifw {
class CButtonUI;
class CControlUI;
class CLabelUI;
}  // namespace uifw

class IUninstallHost;

// The last page: what the removal came to; finishing or closing ends the
// uninstaller with its exit code.
class CUninstallFinishPage {
public:
    void Attach(uifw::CWindowManagerUI& manager, IUninstallHost& host);
    // `complete`: nothing stayed that was to go.
    void ShowOutcome(bool complete, const std::string& displayName, const std::string& installDir);
    UINT ExitCode() const { return exitCode_; }

private:
    bool OnClick(uifw::TNoticeUI& notice);

    IUninstallHost* host_ = nullptr;
    UINT exitCode_ = 0;
    uifw::CControlUI* page_ = nullptr;
    uifw::CLabelUI* lHeadline_ = nullptr;
    uifw::CLabelUI* lDetail_ = nullptr;
    uifw::CButtonUI* btnFinish_ = nullptr;
    uifw::CButtonUI* btnMini_ = nullptr;
    uifw::CButtonUI* btnClose_ = nullptr;
};
