#pragma once

#include <string>

#include "uifw/notice.h"
#include "uifw/window_manager.h"

namespace uifw {
class CButtonUI;
class CLabelUI;
}  // namespace uifw

class IUninstallHost;

// The first page: the question with the product's name, uninstall or cancel.
class CUninstallConfirmPage {
public:
    void Attach(uifw::CWindowManagerUI& manager, IUninstallHost& host,
                const std::string& displayName);

private:
    bool OnClick(uifw::TNoticeUI& notice);

    IUninstallHost* host_ = nullptr;
    uifw::CLabelUI* lQuestion_ = nullptr;
    uifw::CButtonUI* btnUninstall_ = nullptr;
    uifw::CButtonUI* btnCancel_ = nullptr;
    uifw::CButtonUI* btnMini_ = nullptr;
    uifw::CButtonUI* btnClose_ = nullptr;
};
