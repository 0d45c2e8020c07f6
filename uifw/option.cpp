/*
 * Check-box control built on the button: it holds a checked flag and an optional picture for the
 * checked state. Activation first runs the button's own activation, then flips the flag, reports
 * the state change and sends "selectchanged" with 1 or 0.
 */
#include "uifw/option.h"

#include "uifw/attribute_values.h"
#include "uifw/render.h"

namespace uifw {

void COptionUI::SetAttribute(const std::string& name, const std::string& value) {
    if (name == "selected") {
        // A layout's initial state is set without sending "selectchanged".
        SetChecked(ParseBool(value), false);
    } else if (name == "selectedimage") {
        selectedImage_ = value;
        Invalidate();
    } else {
        CButtonUI::SetAttribute(name, value);
    }
}

void COptionUI::SetChecked(bool checked, bool notify) {
    // Setting the current state again neither redraws nor notifies.
    if (checked_ == checked) return;
    checked_ = checked;
    Invalidate();
    ReportAccessibleEvent(EVENT_OBJECT_STATECHANGE);
    if (notify) Notify("selectchanged", checked_ ? 1 : 0);
}

void COptionUI::Activate() {
    CButtonUI::Activate();
    SetChecked(!checked_, true);
}

RECT COptionUI::GetFocusMarkExtent() const {
    RECT extent = GetPos();
    // With no label only the control's own rectangle is marked.
    if (GetTextW().empty()) return extent;
    const RECT text =
        SingleLineTextBounds(GetTextRect(), GetTextW(), CurrentFont(), GetTextAlign());
    UnionRect(&extent, &extent, &text);
    return extent;
}

void COptionUI::PaintStatusImage(HDC dc) {
    // Falls back to the button's picture when unchecked or when the selected image cannot be
    // drawn.
    if (checked_ && DrawImage(dc, selectedImage_, GetPos())) return;
    CButtonUI::PaintStatusImage(dc);
}

}  // namespace uifw
