#pragma once

#include "uifw/notice.h"
#include "uifw/window_manager.h"

namespace uifw {
class CButtonUI;
class CLabelUI;
class CProgressUI;
}  // namespace uifw

class IUninstallHost;

// The second page: the bar and the percent of the removal; it cannot be
// closed (its close button is disabled by the layout).
class CUninstallProgressPage {
public:
    void Attach(uifw::CWindowManagerUI& manager, IUninstallHost& host);
    void ShowPercent(int percent);

private:
    bool OnClick(uifw::TNoticeUI& notice);

    IUninstallHost* host_ = nullptr;
    uifw::CProgressUI* pProgress_ = nullptr;
    uifw::CLabelUI* lPercent_ = nullptr;
    uifw::CButtonUI* btnMini_ = nullptr;
};
