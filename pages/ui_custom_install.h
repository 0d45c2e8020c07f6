#pragma once

#include <string>

#include "uifw/window_base.h"

namespace uifw {
class CButtonUI;
class CEditUI;
class CLabelUI;
class COptionUI;
}  // namespace uifw

class IPageHost;

// The custom-install page: install folder and the three options.
// Closing it destroys only its own window (the framework's default).
class UI_CustomInstall : public uifw::CWindowBaseUI {
public:
    void SetHost(IPageHost* host) { host_ = host; }
    uifw::CControlUI* Root() const { return root_; }
    // Called once by the host right after the window exists.
    void FillPathField();
    // Shows one red line (empty clears it).
    void ShowInfo(const std::string& text);

protected:
    const char* WindowClassName() const override { return "UI_CustomInstall"; }
    const char* LayoutFileName() const override { return "UI_CustomInstall.xml"; }
    LRESULT OnCreate(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

private:
    bool OnCustomClick(uifw::TNoticeUI& notice);
    // Back to the welcome page with every choice as it was at start.
    void ResetChoices();
    void BrowseFolder();
    // False when the path is refused.
    bool Install();
    void SetPathField(const std::string& text);

    IPageHost* host_ = nullptr;
    uifw::CControlUI* root_ = nullptr;
    uifw::CButtonUI* btnReturn_ = nullptr;
    uifw::CButtonUI* btnClose_ = nullptr;
    uifw::CButtonUI* btnMini_ = nullptr;
    uifw::CButtonUI* btnInstall_ = nullptr;
    uifw::CButtonUI* btnBrowser_ = nullptr;
    uifw::COptionUI* btnCbShortcut_ = nullptr;
    uifw::COptionUI* btnCbLaunchbar_ = nullptr;
    uifw::CLabelUI* lInfo_ = nullptr;
    uifw::COptionUI* btnCbAutorun_ = nullptr;
    uifw::CEditUI* editPath_ = nullptr;
};
