#pragma once

#include <vector>

namespace uifw {

class CControlUI;

// The controls of the shown page as a screen reader and the Tab key see
// them: every visible control that has a role, inside visible containers,
// in layout order. A screen reader numbers them from 1 in this order.
std::vector<CControlUI*> AccessibleControls(CControlUI* root);
// Of those, the ones Tab stops at.
std::vector<CControlUI*> TabStops(CControlUI* root);
// The control of `page` its layout marks for the focus when it shows,
// when Tab may stop there; nullptr otherwise.
CControlUI* InitialFocus(CControlUI* page);

}  // namespace uifw
