#pragma once

#include "uifw/gdi_handles.h"

#include <windows.h>

namespace uifw {

// A layered window drawing a soft shadow around a host window and
// following it (window class "UIShadowWnd").
class CShadowWindow {
public:
    // Once per process, before any shadow: finds UpdateLayeredWindow and
    // registers the window class. False when layered windows are missing.
    static bool Initialize(HINSTANCE instance);

    CShadowWindow() = default;
    ~CShadowWindow();
    CShadowWindow(const CShadowWindow&) = delete;
    CShadowWindow& operator=(const CShadowWindow&) = delete;

    // Creates the shadow for the host; false when shadows are unavailable.
    bool Attach(HWND host, COLORREF colour);
    bool IsAttached() const { return shadow_ != nullptr; }
    // Follows the host's moves, size changes and visibility.
    void OnHostMessage(UINT message);

private:
    void Update();

    HWND host_ = nullptr;
    HWND shadow_ = nullptr;
    COLORREF colour_ = 0;
};

}  // namespace uifw
