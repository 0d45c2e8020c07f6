#pragma once

#include "uifw/window_base.h"

namespace uifw {
class CButtonUI;
}  // namespace uifw

class IPageHost;

// The finish page: start the product or close; both clean up and end the
// installer with code 1.
// Closing it destroys only its own window (the framework's default).
class UI_InstallSuccess : public uifw::CWindowBaseUI {
public:
    void SetHost(IPageHost* host) { host_ = host; }
    uifw::CControlUI* Root() const { return root_; }

protected:
    const char* WindowClassName() const override { return "UI_InstallSuccess"; }
    const char* LayoutFileName() const override { return "UI_InstallSuccess.xml"; }
    LRESULT OnCreate(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

private:
    bool OnPageClick(uifw::TNoticeUI& notice);

    IPageHost* host_ = nullptr;
    uifw::CControlUI* root_ = nullptr;
    uifw::CButtonUI* btnClose_ = nullptr;
    uifw::CButtonUI* btnMini_ = nullptr;
    uifw::CButtonUI* btnOpen_ = nullptr;
};
