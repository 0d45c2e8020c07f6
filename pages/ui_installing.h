#pragma once

#include <string>

#include "uifw/window_base.h"

class UI_HomePage;

// The installing page: progress bar and percent, feature slides, the VMware
// status line, and the install sequence that runs behind them.
class UI_Installing : public uifw::CWindowBaseUI {
public:
    void SetHost(UI_HomePage* host) { host_ = host; }
    // The page's control tree, to be moved into the host's slot.
    uifw::CControlUI* Root() const { return root_; }
    // Prepares and starts the detached extraction worker; returns at once.
    void StartExtraction();

protected:
    const char* WindowClassName() const override { return "UI_Installing"; }
    const char* LayoutFileName() const override { return "UI_Installing.xml"; }
    LRESULT OnCreate(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
    LRESULT OnClose(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
    LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    UI_HomePage* host_ = nullptr;
    uifw::CControlUI* root_ = nullptr;
};
