#pragma once

#include <windows.h>

namespace uifw {

class CControlUI;

// Sees a window's messages before they are translated and dispatched.
class IPreMessageFilterUI {
public:
    virtual LRESULT FilterMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) = 0;

protected:
    ~IPreMessageFilterUI() = default;
};

// Makes the controls of tags the library does not know.
class ILayoutBuilderCallback {
public:
    virtual CControlUI* CreateCustomControl(const char* tagName) = 0;

protected:
    ~ILayoutBuilderCallback() = default;
};

}  // namespace uifw
