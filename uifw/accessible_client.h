#pragma once

#include <windows.h>

namespace uifw {

// Answers WM_GETOBJECT for OBJID_CLIENT: an IAccessible over the window's
// shown controls, each a simple element numbered as AccessibleControls
// orders them. It asks the window's manager afresh on every call, so it
// follows page changes and fails cleanly once the window is gone.
LRESULT AnswerAccessibleClient(HWND window, WPARAM flags);

}  // namespace uifw
