#pragma once

#include "uifw/container.h"
#include "uifw/window_interfaces.h"

namespace uifw {

// Multi-line text over a background colour (tag RichEdit). The installer
// only keeps text in one, hidden, so it draws wrapped text and scrolls not.
class CRichEditUI : public CContainerUI, public IPreMessageFilterUI {
public:
    void SetAttribute(const std::string& name, const std::string& value) override;
    LRESULT FilterMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
    AccessibleRole GetAccessibleRole() const override { return AccessibleRole::StaticText; }

    bool HasVerticalScrollBar() const { return verticalScrollBar_; }

protected:
    void PaintText(HDC dc) override;

private:
    bool verticalScrollBar_ = false;
    UINT align_ = DT_LEFT;
};

}  // namespace uifw
