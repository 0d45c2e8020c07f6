/*
 * Tracks the button's hot and pushed states from mouse events, draws the picture for the current
 * state with fallbacks, and picks a state text colour. Every state change goes through SetState,
 * which repaints only when something changed. A completed press sends "click" through Activate.
 */
#include "uifw/button.h"

#include "uifw/attribute_values.h"

namespace uifw {

void CButtonUI::SetAttribute(const std::string& name, const std::string& value) {
    DWORD colour = 0;
    if (name == "hottextcolor") {
        if (ParseColour(value, colour)) hotTextColour_ = colour;
    } else if (name == "pushedtextcolor") {
        if (ParseColour(value, colour)) pushedTextColour_ = colour;
    } else if (name == "normalimage") {
        normalImage_ = value;
    } else if (name == "hotimage") {
        hotImage_ = value;
    } else if (name == "pushedimage") {
        pushedImage_ = value;
    } else if (name == "disabledimage") {
        disabledImage_ = value;
    } else {
        CLabelUI::SetAttribute(name, value);
        return;
    }
    Invalidate();
}

void CButtonUI::DoEvent(const TEventUI& event) {
    const bool inside = PtInRect(&GetPos(), event.mouse) != FALSE;
    switch (event.kind) {
    case UiEvent::MouseEnter:
        SetState(IsEnabled(), pushed_);
        break;
    case UiEvent::MouseLeave:
        SetState(false, pushed_);
        break;
    case UiEvent::ButtonDown:
        if (!IsEnabled()) break;
        captured_ = true;
        SetState(true, true);
        break;
    case UiEvent::MouseMove:
        // While the button holds the press, dragging out shows it released and dragging back in
        // shows it pushed again.
        if (captured_) SetState(inside, inside);
        break;
    case UiEvent::ButtonUp: {
        // The click is decided before the state is cleared, and Activate runs last, so its handler
        // sees the button already released.
        const bool click = captured_ && inside && IsEnabled();
        captured_ = false;
        SetState(inside && IsEnabled(), false);
        if (click) Activate();
        break;
    }
    case UiEvent::CaptureLost:
        captured_ = false;
        SetState(false, false);
        break;
    default:
        CLabelUI::DoEvent(event);
        break;
    }
}

AccessibleRole CButtonUI::GetAccessibleRole() const {
    return normalImage_.empty() ? AccessibleRole::Link : AccessibleRole::PushButton;
}

void CButtonUI::DoDefaultAction() {
    if (IsEnabled()) Activate();
}

void CButtonUI::Activate() { Notify("click"); }

void CButtonUI::SetState(bool hot, bool pushed) {
    if (hot_ == hot && pushed_ == pushed) return;
    hot_ = hot;
    pushed_ = pushed;
    Invalidate();
}

void CButtonUI::PaintStatusImage(HDC dc) {
    const RECT& rect = GetPos();
    if (!IsEnabled()) {
        // DrawImage returns false only for an empty description, so each fallback applies when a
        // state's picture is not set, not when it fails to load.
        if (!DrawImage(dc, disabledImage_, rect)) DrawImage(dc, normalImage_, rect);
    } else if (pushed_) {
        if (!DrawImage(dc, pushedImage_, rect) && !DrawImage(dc, hotImage_, rect)) {
            DrawImage(dc, normalImage_, rect);
        }
    } else if (hot_) {
        if (!DrawImage(dc, hotImage_, rect)) DrawImage(dc, normalImage_, rect);
    } else {
        DrawImage(dc, normalImage_, rect);
    }
}

DWORD CButtonUI::CurrentTextColour() const {
    // A colour of 0 means not set; pushed wins over hot, and both fall back to the label's colour.
    if (IsEnabled() && pushed_ && pushedTextColour_ != 0) return pushedTextColour_;
    if (IsEnabled() && hot_ && hotTextColour_ != 0) return hotTextColour_;
    return CLabelUI::CurrentTextColour();
}

}  // namespace uifw
