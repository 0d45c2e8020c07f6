#include "uifw/window_manager.h"

#include "uifw/accessible_tree.h"
#include "uifw/attribute_values.h"
#include "uifw/control.h"
#include "uifw/render.h"

#include <algorithm>

// The manager's keyboard focus: Tab order, Space, the focus mark, and the
// numbering and events screen readers see the controls by.
namespace uifw {

namespace {

// In 96-DPI pixels: the mark is a ring this thick, this far outside the control.
constexpr int kMarkGap = 2;
constexpr int kMarkThickness = 2;

bool IsKeyRepeat(LPARAM lParam) { return (lParam & (1 << 30)) != 0; }

bool IsKeyDown(int key) { return GetKeyState(key) < 0; }

// RgbOf swaps red and blue, which turns a COLORREF into 0x00RRGGBB as well.
DWORD SystemHighlight() { return 0xFF000000 | RgbOf(GetSysColor(COLOR_HIGHLIGHT)); }

}  // namespace

void CWindowManagerUI::PageShown(CControlUI* page) {
    if (CControlUI* initial = InitialFocus(page)) SetFocus(initial);
    // Its children are others now.
    if (window_ != nullptr)
        NotifyWinEvent(EVENT_OBJECT_REORDER, window_, OBJID_CLIENT, CHILDID_SELF);
}

bool CWindowManagerUI::HasWindowFocus() const {
    const HWND focused = ::GetFocus();
    return window_ != nullptr && focused != nullptr &&
           (focused == window_ || IsChild(window_, focused));
}

void CWindowManagerUI::MoveFocus(bool forward) {
    const std::vector<CControlUI*> stops = TabStops(root_);
    if (stops.empty()) return;
    const std::size_t count = stops.size();
    const std::size_t at =
        static_cast<std::size_t>(std::find(stops.begin(), stops.end(), focus_) - stops.begin());
    // Without a focus on this page, Tab starts at the first and Shift+Tab at the last.
    std::size_t next = forward ? 0 : count - 1;
    if (at < count) next = (at + (forward ? 1 : count - 1)) % count;
    SetFocus(stops[next]);
}

bool CWindowManagerUI::OnNavigationKey(WPARAM key, LPARAM lParam) {
    if (IsKeyDown(VK_CONTROL) || IsKeyDown(VK_MENU)) return false;
    if (key == VK_TAB) {
        ShowFocusMark();
        MoveFocus(!IsKeyDown(VK_SHIFT));
        return true;
    }
    // Only a button, option or link acts on Space; the path field types it.
    if (key != VK_SPACE || focus_ == nullptr || !focus_->HasDefaultAction()) return false;
    ShowFocusMark();
    if (!IsKeyRepeat(lParam)) focus_->DoDefaultAction();
    return true;
}

void CWindowManagerUI::ShowFocusMark() {
    if (focusMarkShown_) return;
    focusMarkShown_ = true;
    InvalidateFocusMark(focus_);
}

RECT CWindowManagerUI::GetFocusMarkRect(const CControlUI& control) const {
    RECT mark = control.GetFocusMarkExtent();
    const int outset = scale_.Scale(kMarkGap + kMarkThickness);
    InflateRect(&mark, outset, outset);
    return mark;
}

void CWindowManagerUI::InvalidateFocusMark(CControlUI* control) {
    if (control != nullptr && focusMarkShown_) Invalidate(GetFocusMarkRect(*control));
}

void CWindowManagerUI::PaintFocusMark(HDC dc) {
    if (!focusMarkShown_ || focus_ == nullptr || !focus_->IsVisible()) return;
    const RECT mark = GetFocusMarkRect(*focus_);
    const int thickness = scale_.Scale(kMarkThickness);
    const DWORD colour = focusColour_ != 0 ? focusColour_ : SystemHighlight();
    const RECT sides[] = {
        {mark.left, mark.top, mark.right, mark.top + thickness},
        {mark.left, mark.bottom - thickness, mark.right, mark.bottom},
        {mark.left, mark.top + thickness, mark.left + thickness, mark.bottom - thickness},
        {mark.right - thickness, mark.top + thickness, mark.right, mark.bottom - thickness},
    };
    for (const RECT& side : sides) DrawColour(dc, side, colour);
}

long CWindowManagerUI::AccessibleChildId(CControlUI* control) const {
    const std::vector<CControlUI*> controls = AccessibleControls(root_);
    const auto found = std::find(controls.begin(), controls.end(), control);
    return found != controls.end() ? static_cast<long>(found - controls.begin()) + 1 : 0;
}

CControlUI* CWindowManagerUI::AccessibleChild(long id) const {
    const std::vector<CControlUI*> controls = AccessibleControls(root_);
    return id >= 1 && id <= static_cast<long>(controls.size())
               ? controls[static_cast<std::size_t>(id - 1)]
               : nullptr;
}

void CWindowManagerUI::ReportAccessibleEvent(CControlUI* control, DWORD event) {
    if (window_ == nullptr) return;
    if (event == EVENT_OBJECT_FOCUS && !HasWindowFocus()) return;
    const long id = AccessibleChildId(control);
    if (id > 0) NotifyWinEvent(event, window_, OBJID_CLIENT, id);
}

void CWindowManagerUI::OnDefaultAction(long childId) {
    CControlUI* control = AccessibleChild(childId);
    if (control != nullptr && control->HasDefaultAction()) control->DoDefaultAction();
}

}  // namespace uifw
