/*
 * Label control that stores text settings from layout attributes and paints one line of text. The
 * text rectangle is the position shrunk by padding scaled through LayoutScale; the font comes from
 * the manager's font table by index and the colour from the enabled state.
 */
#include "uifw/label.h"

#include "uifw/attribute_values.h"
#include "uifw/control_host.h"
#include "uifw/font_table.h"
#include "uifw/render.h"

#include <algorithm>

namespace uifw {

// Recognised names end in Invalidate; other names go to the base control and return without it. A
// colour that fails to parse keeps the old one.
void CLabelUI::SetAttribute(const std::string& name, const std::string& value) {
    DWORD colour = 0;
    if (name == "font") {
        ParseInt(value, font_);
    } else if (name == "align") {
        ParseAlign(value, align_);
    } else if (name == "textcolor") {
        if (ParseColour(value, colour)) textColour_ = colour;
    } else if (name == "disabledtextcolor") {
        if (ParseColour(value, colour)) disabledTextColour_ = colour;
    } else if (name == "textpadding") {
        ParseRect(value, padding_);
    } else {
        CControlUI::SetAttribute(name, value);
        return;
    }
    Invalidate();
}

RECT CLabelUI::GetTextRect() const {
    const RECT& rect = GetPos();
    const RECT padding = LayoutScale().Scale(padding_);
    const LONG left = rect.left + padding.left;
    const LONG right = rect.right - padding.right;
    const LONG top = rect.top + padding.top;
    const LONG bottom = rect.bottom - padding.bottom;
    // Min and max keep the rectangle ordered when padding crosses over: position 100 to 120 with
    // left padding 30 gives left 130 and right 120, so the text spans 120 to 130.
    return {std::min(left, right), std::min(top, bottom), std::max(left, right),
            std::max(top, bottom)};
}

RECT CLabelUI::GetPaintExtent() const {
    RECT extent = GetPos();
    if (!GetTextW().empty()) {
        const RECT text = GetTextRect();
        // Such a crossed rectangle lies outside the position, so the extent grows to cover it.
        UnionRect(&extent, &extent, &text);
    }
    return extent;
}

AccessibleRole CLabelUI::GetAccessibleRole() const {
    return GetTextW().empty() && !GetBkImage().empty() ? AccessibleRole::Graphic
                                                       : AccessibleRole::StaticText;
}

void CLabelUI::PaintText(HDC dc) {
    DrawSingleLineText(dc, GetTextRect(), GetTextW(), CurrentFont(), CurrentTextColour(), align_);
}

DWORD CLabelUI::CurrentTextColour() const {
    // A disabled colour of 0 means unset, so a disabled label keeps its normal colour.
    if (!IsEnabled() && disabledTextColour_ != 0) return disabledTextColour_;
    return textColour_;
}

HFONT CLabelUI::CurrentFont() const {
    return GetManager() != nullptr ? GetManager()->Fonts().Get(font_) : nullptr;
}

}  // namespace uifw
