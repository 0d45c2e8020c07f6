/*
 * Walks a control tree depth first in child order, skipping hidden controls and everything under
 * them, and collects the controls that report a role. Tab stops and the initial focus are filtered
 * from that same walk, so all three lists keep the same order.
 */
#include "uifw/accessible_tree.h"

#include "uifw/container.h"
#include "uifw/control.h"

namespace uifw {

namespace {

template <class Visit>
void ForEachShown(CControlUI* control, const Visit& visit) {
    if (control == nullptr || !control->IsVisible()) return;
    // A control with a role is treated as a leaf here: its children are never visited, even when
    // it is a container.
    if (control->GetAccessibleRole() != AccessibleRole::None) {
        visit(control);
        return;
    }
    IContainerUI* container = control->AsContainer();
    if (container == nullptr) return;
    for (int i = 0; i < container->GetCount(); ++i) ForEachShown(container->GetItemAt(i), visit);
}

}  // namespace

std::vector<CControlUI*> AccessibleControls(CControlUI* root) {
    std::vector<CControlUI*> controls;
    ForEachShown(root, [&](CControlUI* control) { controls.push_back(control); });
    return controls;
}

std::vector<CControlUI*> TabStops(CControlUI* root) {
    std::vector<CControlUI*> stops;
    ForEachShown(root, [&](CControlUI* control) {
        if (control->IsTabStop()) stops.push_back(control);
    });
    return stops;
}

CControlUI* InitialFocus(CControlUI* page) {
    for (CControlUI* control : TabStops(page)) {
        if (control->IsInitialFocus()) return control;
    }
    return nullptr;
}

}  // namespace uifw
