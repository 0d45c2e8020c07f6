#pragma once

#include <windows.h>

#include <string>

#include "uifw/dpi_scale.h"

namespace uifw {

class CBitmapImage;
class CControlUI;
class CFontTable;

// What a control asks of the window that holds it. The window's manager
// answers; a control knows it only through this.
class IControlHost {
public:
    virtual HWND GetPaintWindow() const = 0;
    virtual const DpiScale& Scale() const = 0;
    virtual CFontTable& Fonts() = 0;
    // A picture of the resource source by package path; nullptr when missing.
    virtual const CBitmapImage* GetImage(const std::string& file) = 0;
    virtual void SetWindowAttribute(const std::string& name, const std::string& value) = 0;

    virtual void SendNotice(CControlUI* sender, const char* type, WPARAM wParam = 0,
                            LPARAM lParam = 0, bool async = false) = 0;
    virtual CControlUI* GetFocus() const = 0;
    virtual void SetFocus(CControlUI* control) = 0;
    // A container now shows `page` in place of another: the focus moves to
    // the page's initial control and screen readers learn of the change.
    virtual void PageShown(CControlUI* page) = 0;
    // Tells screen readers of a change to the control (an EVENT_OBJECT_ number).
    virtual void ReportAccessibleEvent(CControlUI* control, DWORD event) = 0;
    virtual bool SetTimer(CControlUI* control, UINT id, UINT elapse) = 0;
    virtual bool KillTimer(CControlUI* control, UINT id) = 0;

    virtual void Invalidate(const RECT& rect) = 0;
    // Lays the tree out again over the client area and redraws it.
    virtual void NeedUpdate() = 0;

    virtual CControlUI* GetRoot() const = 0;
    // Gives up the root without deleting it (it moves to another window).
    virtual void ReleaseRoot() = 0;
    // Clears every reference to the subtree (hot, pushed, focus, timers)
    // before it is removed or moved to another window.
    virtual void ForgetSubtree(CControlUI* control) = 0;
    // Keeps a removed control until the window is gone, since it may be the
    // very control whose event is being handled.
    virtual void AddDelayedCleanup(CControlUI* control) = 0;

protected:
    ~IControlHost() = default;
};

}  // namespace uifw
