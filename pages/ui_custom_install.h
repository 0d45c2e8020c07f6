#pragma once

#include <string>

#include "uifw/window_base.h"

class UI_HomePage;

// The custom-install page: install folder and the three options.
class UI_CustomInstall : public uifw::CWindowBaseUI {
public:
    void SetHost(UI_HomePage* host) { host_ = host; }
    uifw::CControlUI* Root() const { return root_; }
    // Called once by the host right after the window exists.
    void FillPathField();
    // Shows one red line (empty clears it).
    void ShowInfo(const std::string& text);

protected:
    const char* WindowClassName() const override { return "UI_CustomInstall"; }
    const char* LayoutFileName() const override { return "UI_CustomInstall.xml"; }
    LRESULT OnCreate(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
    LRESULT OnClose(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

private:
    UI_HomePage* host_ = nullptr;
    uifw::CControlUI* root_ = nullptr;
};
