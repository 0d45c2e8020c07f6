#pragma once

#include "uifw/control.h"
#include "uifw/window_interfaces.h"

#include <cstddef>
#include <string>

namespace uifw {

class CWindowManagerUI;

// Builds a control tree from a layout: the Window element's attributes go to
// the manager (so do the fonts of the font table), Include elements merge
// other layouts in place, and every other element becomes a control whose
// attributes are applied in document order, so a repeated one wins.
// Returns the root control, owned by the caller, or nullptr when the layout
// or one it includes is missing or cannot be parsed.
CControlUI* BuildLayout(const std::string& fileName, CWindowManagerUI* manager,
                        ILayoutBuilderCallback* callback);
CControlUI* BuildLayoutFromText(const char* text, std::size_t length, CWindowManagerUI* manager,
                                ILayoutBuilderCallback* callback);

}  // namespace uifw
