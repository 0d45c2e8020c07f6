#pragma once

#include "uifw/control.h"

namespace uifw {

// Static text and picture (tag Label): one line of text, vertically centred
// and aligned inside the rectangle shrunk by the text padding.
class CLabelUI : public CControlUI {
public:
    CLabelUI() = default;

    void SetAttribute(const std::string& name, const std::string& value) override;
    RECT GetPaintExtent() const override;
    // A picture without text is a graphic.
    AccessibleRole GetAccessibleRole() const override;

    int GetFont() const { return font_; }
    // DT_LEFT, DT_CENTER or DT_RIGHT.
    UINT GetTextAlign() const { return align_; }
    DWORD GetTextColor() const { return textColour_; }
    DWORD GetDisabledTextColor() const { return disabledTextColour_; }
    // As the layout gives it, in 96-DPI pixels.
    RECT GetTextPadding() const { return padding_; }

    // Where the text goes. A padding wider than the control (a check box's
    // label beside its box) gives the span between the box's edge and the
    // padding.
    RECT GetTextRect() const;

protected:
    explicit CLabelUI(UINT align) : align_(align) {}

    void PaintText(HDC dc) override;
    virtual DWORD CurrentTextColour() const;
    HFONT CurrentFont() const;

private:
    int font_ = -1;
    UINT align_ = DT_LEFT;
    DWORD textColour_ = 0xFF000000;
    DWORD disabledTextColour_ = 0;
    RECT padding_ = {0, 0, 0, 0};
};

}  // namespace uifw
