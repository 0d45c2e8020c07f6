#pragma once

#include "uifw/window_base.h"

#include <string>

// A window showing one layout of the skin package, reporting every
// notification on standard output ("notice TYPE SENDER WPARAM").
class SkinViewWindow : public uifw::CWindowBaseUI {
public:
    SkinViewWindow(std::string layoutFile, bool exitAfterFirstPaint);

    void OnNotice(uifw::TNoticeUI& notice) override;

protected:
    const char* WindowClassName() const override { return "SkinView"; }
    const char* LayoutFileName() const override { return layoutFile_.c_str(); }
    LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    std::string layoutFile_;
    bool exitAfterFirstPaint_;
    bool painted_ = false;
};
