/*
 * Manages owned child lists, moves children between owners and lays children out. AddAt first
 * detaches a control from its previous owner, then attaches it and its subtree to this container's
 * manager. Release and Remove undo that, and Remove also deletes the control or hands it to
 * delayed cleanup. SetPos places floating children and passes the rest to LayoutChildren, which
 * the stacking layouts override using StackedSizes.
 */
#include "uifw/container.h"

#include "uifw/control_host.h"

#include <algorithm>

namespace uifw {

namespace {

// Takes the control away from the container or window that holds it now.
void DetachFromOwner(CControlUI* control) {
    IControlHost* manager = control->GetManager();
    if (manager != nullptr) manager->ForgetSubtree(control);
    CControlUI* parent = control->GetParent();
    IContainerUI* container = parent != nullptr ? parent->AsContainer() : nullptr;
    // Release is a CContainerUI member, so the parent's container interface is cast to that class.
    // A control with no container parent may instead be the window's root.
    if (container != nullptr) {
        static_cast<CContainerUI*>(container)->Release(control);
    } else if (manager != nullptr && manager->GetRoot() == control) {
        manager->ReleaseRoot();
    }
}

// Sizes for stacked children: fixed ones keep theirs, the rest share what is left.
std::vector<int> StackedSizes(const std::vector<int>& fixed, int available) {
    int used = 0;
    int flexible = 0;
    for (int size : fixed) {
        used += size;
        if (size == 0) ++flexible;
    }
    // Example: fixed {30, 0, 0} in 100 pixels leaves 70 for two flexible children, 35 each. With
    // 101 pixels the odd pixel stays unused. When the fixed sizes exceed the space, flexible
    // children get 0.
    const int share = flexible > 0 ? std::max(0, available - used) / flexible : 0;
    std::vector<int> sizes;
    for (int size : fixed) sizes.push_back(size > 0 ? size : share);
    return sizes;
}

bool TakesPartInStacking(const CControlUI* child) {
    return child->IsVisible() && !child->IsFloat();
}

}  // namespace

CContainerUI::~CContainerUI() {
    // Children are owned, so destroying a container destroys its whole subtree.
    for (CControlUI* item : items_) delete item;
}

CControlUI* CContainerUI::GetItemAt(int index) const {
    return index >= 0 && index < GetCount() ? items_[static_cast<std::size_t>(index)] : nullptr;
}

int CContainerUI::GetItemIndex(CControlUI* control) const {
    const auto found = std::find(items_.begin(), items_.end(), control);
    return found != items_.end() ? static_cast<int>(found - items_.begin()) : -1;
}

bool CContainerUI::SetItemIndex(CControlUI* control, int index) {
    return SetMultiItemIndex(control, 1, index);
}

bool CContainerUI::SetMultiItemIndex(CControlUI* first, int count, int newIndex) {
    const int start = GetItemIndex(first);
    // newIndex counts positions in the list after the moved run is taken out. Example: with A B C
    // D E, moving B and C to index 2 leaves A D E and then gives A D B C E.
    if (start < 0 || count <= 0 || start + count > GetCount() || newIndex < 0 ||
        newIndex + count > GetCount()) {
        return false;
    }
    std::vector<CControlUI*> moved(items_.begin() + start, items_.begin() + start + count);
    items_.erase(items_.begin() + start, items_.begin() + start + count);
    items_.insert(items_.begin() + newIndex, moved.begin(), moved.end());
    NeedUpdate();
    return true;
}

bool CContainerUI::AddAt(CControlUI* control, int index) {
    if (control == nullptr || control == this || index < 0 || index > GetCount()) return false;
    // Refuses to add an ancestor of this container, which would turn the tree into a cycle.
    for (CControlUI* ancestor = GetParent(); ancestor != nullptr;
         ancestor = ancestor->GetParent()) {
        if (ancestor == control) return false;
    }
    DetachFromOwner(control);
    // Detaching may have taken the control out of this very list and shortened it. Example: with
    // three children, adding the first one again at index 3 leaves two, so the index is clamped to
    // 2.
    index = std::min(index, GetCount());
    items_.insert(items_.begin() + index, control);
    control->SetManager(GetManager(), this);
    NeedUpdate();
    return true;
}

bool CContainerUI::Remove(CControlUI* control) {
    if (!Release(control)) return false;
    if (GetManager() != nullptr) {
        // An attached control is not deleted here but given to the manager's delayed cleanup; a
        // detached one is deleted at once.
        GetManager()->AddDelayedCleanup(control);
    } else {
        delete control;
    }
    return true;
}

bool CContainerUI::RemoveAt(int index) { return Remove(GetItemAt(index)); }

void CContainerUI::RemoveAll() {
    while (!items_.empty()) Remove(items_.back());
}

bool CContainerUI::Release(CControlUI* control) {
    const auto found = std::find(items_.begin(), items_.end(), control);
    if (found == items_.end()) return false;
    if (GetManager() != nullptr) GetManager()->ForgetSubtree(control);
    items_.erase(found);
    // This clears the manager for the whole subtree, because a container's SetManager passes it
    // down to every child.
    control->SetManager(nullptr, nullptr);
    NeedUpdate();
    return true;
}

void CContainerUI::SetPos(const RECT& rect) {
    CControlUI::SetPos(rect);
    // Hidden controls are placed too: their place is known before they show.
    for (CControlUI* child : items_) {
        if (child->IsFloat()) PlaceFloating(child);
    }
    // The base LayoutChildren gives the full area to each non-floating child, hidden ones
    // included, while the stacking overrides skip hidden children.
    LayoutChildren(rect);
}

void CContainerUI::LayoutChildren(const RECT& area) {
    for (CControlUI* child : items_) {
        if (!child->IsFloat()) child->SetPos(area);
    }
}

void CContainerUI::PlaceFloating(CControlUI* child) const {
    const RECT& area = GetPos();
    const POINT offset = child->GetFixedXY();
    const RECT inLayout = {offset.x, offset.y, offset.x + child->GetFixedWidth(),
                           offset.y + child->GetFixedHeight()};
    // Fixed offsets and sizes are in layout units; they are scaled for the window's DPI and then
    // made relative to this container. Example at identity scale: offset (10, 5) and size 20 by 10
    // in a container at (100, 50) give (110, 55, 130, 65).
    RECT rect = LayoutScale().Scale(inLayout);
    OffsetRect(&rect, area.left, area.top);
    child->SetPos(rect);
}

void CContainerUI::SetManager(IControlHost* manager, CControlUI* parent) {
    CControlUI::SetManager(manager, parent);
    for (CControlUI* child : items_) child->SetManager(manager, this);
}

CControlUI* CContainerUI::FindControlAt(POINT point) {
    if (!IsVisible() || !PtInRect(&GetPos(), point)) return nullptr;
    // The last child drawn is on top.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (CControlUI* found = (*it)->FindControlAt(point)) return found;
    }
    return this;
}

CControlUI* CContainerUI::FindControlByName(const std::string& name) {
    // Checks this control first, then each child's subtree depth first in child order, so the
    // first match wins.
    if (CControlUI::FindControlByName(name) != nullptr) return this;
    for (CControlUI* child : items_) {
        if (CControlUI* found = child->FindControlByName(name)) return found;
    }
    return nullptr;
}

void CContainerUI::DoPaint(HDC dc, const RECT& clip) {
    // The container's own background and pictures are painted first so children paint over them;
    // each child checks the clip itself.
    CControlUI::DoPaint(dc, clip);
    for (CControlUI* child : items_) {
        if (child->IsVisible()) child->DoPaint(dc, clip);
    }
}

void CVerticalLayoutUI::LayoutChildren(const RECT& area) {
    const DpiScale scale = LayoutScale();
    std::vector<CControlUI*> stacked;
    std::vector<int> fixed;
    for (CControlUI* child : Items()) {
        if (!TakesPartInStacking(child)) continue;
        stacked.push_back(child);
        fixed.push_back(scale.Scale(child->GetFixedHeight()));
    }
    const std::vector<int> heights = StackedSizes(fixed, area.bottom - area.top);
    int top = area.top;
    for (std::size_t i = 0; i < stacked.size(); ++i) {
        const int width = scale.Scale(stacked[i]->GetFixedWidth());
        // A child with a fixed width keeps that width from the left edge; a child without one
        // spans the full width.
        const RECT rect = {area.left, top, width > 0 ? area.left + width : area.right,
                           top + heights[i]};
        stacked[i]->SetPos(rect);
        top += heights[i];
    }
}

void CHorizontalLayoutUI::LayoutChildren(const RECT& area) {
    const DpiScale scale = LayoutScale();
    std::vector<CControlUI*> stacked;
    std::vector<int> fixed;
    for (CControlUI* child : Items()) {
        if (!TakesPartInStacking(child)) continue;
        stacked.push_back(child);
        fixed.push_back(scale.Scale(child->GetFixedWidth()));
    }
    const std::vector<int> widths = StackedSizes(fixed, area.right - area.left);
    int left = area.left;
    for (std::size_t i = 0; i < stacked.size(); ++i) {
        const int height = scale.Scale(stacked[i]->GetFixedHeight());
        const RECT rect = {left, area.top, left + widths[i],
                           height > 0 ? area.top + height : area.bottom};
        stacked[i]->SetPos(rect);
        left += widths[i];
    }
}

}  // namespace uifw
