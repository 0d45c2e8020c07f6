/*
 * Keeps exactly one child of the tab layout visible and tracks its index in selected_ as children
 * are added, removed or chosen. Every change reapplies visibility to all children, so only the
 * child at selected_ shows.
 */
#include "uifw/tab_layout.h"

#include "uifw/control_host.h"

namespace uifw {

bool CTabLayoutUI::AddAt(CControlUI* control, int index) {
    if (!CContainerUI::AddAt(control, index)) return false;
    const int at = GetItemIndex(control);
    // A child inserted at or before the shown one pushes it one place on, so selected_ follows it:
    // with child 1 shown, inserting at 0 makes it child 2. The first child added leaves selected_
    // at 0.
    if (GetCount() > 1 && at <= selected_) ++selected_;
    if (selected_ >= GetCount()) selected_ = 0;
    for (int i = 0; i < GetCount(); ++i) GetItemAt(i)->SetVisible(i == selected_);
    return true;
}

bool CTabLayoutUI::Remove(CControlUI* control) {
    const int at = GetItemIndex(control);
    if (!CContainerUI::Remove(control)) return false;
    // Removing a child before the shown one, or leaving selected_ past the end, steps selected_
    // back one, never below 0.
    if (at < selected_ || selected_ >= GetCount()) selected_ = selected_ > 0 ? selected_ - 1 : 0;
    for (int i = 0; i < GetCount(); ++i) GetItemAt(i)->SetVisible(i == selected_);
    return true;
}

bool CTabLayoutUI::ShowTab(int index, bool notify) {
    if (index < 0 || index >= GetCount()) return false;
    if (index == selected_) return true;
    const int previous = selected_;
    selected_ = index;
    for (int i = 0; i < GetCount(); ++i) GetItemAt(i)->SetVisible(i == selected_);
    NeedUpdate();
    if (GetManager() != nullptr) GetManager()->PageShown(GetItemAt(selected_));
    if (notify) Notify("tabselect", static_cast<WPARAM>(selected_), previous);
    return true;
}

}  // namespace uifw
