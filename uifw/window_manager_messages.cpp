/*
 * MessageHandler turns window messages into calls on the controls. Mouse moves go through
 * FindControlAt and SetHot; a press sets pushed_ and captures the mouse, so later moves and the
 * release reach that same control; keys go to focus_. Controls hear of input only through
 * SendEvent, which packs the kind, a mouse point and the message parameters into a TEventUI.
 * PreMessageHandler gives the filters, and then Tab and Space, the first claim on a message.
 * Painting redraws only the dirty rectangle into a back buffer the size of the client area and
 * copies it to the screen in one BitBlt.
 */
#include "uifw/window_manager.h"

#include "uifw/accessible_client.h"
#include "uifw/control.h"
#include "uifw/edit.h"
#include "uifw/render.h"

#include <windowsx.h>

#include <algorithm>

// The manager's message side: painting through the back buffer, mouse and
// keyboard routing to the controls, control timers and queued notices.
namespace uifw {

namespace {

// Opaque white (alpha byte set), filled under the tree in each dirty rectangle so old buffer
// pixels never show where no control draws.
constexpr DWORD kWindowBackground = 0xFFFFFFFF;

}  // namespace

bool CWindowManagerUI::PreMessageHandler(UINT message, WPARAM wParam, LPARAM lParam,
                                         LRESULT& result) {
    // A filter may remove itself while it is being asked.
    const std::vector<IPreMessageFilterUI*> filters = filters_;
    // The first filter that sets handled wins: later filters are not asked, and its return value
    // becomes the message result.
    for (IPreMessageFilterUI* filter : filters) {
        bool handled = false;
        const LRESULT filtered = filter->FilterMessage(message, wParam, lParam, handled);
        if (handled) {
            result = filtered;
            return true;
        }
    }
    // Here rather than in WM_KEYDOWN: while the path field is typed in, its
    // native control gets the keys.
    return message == WM_KEYDOWN && OnNavigationKey(wParam, lParam);
}

bool CWindowManagerUI::MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // With no window attached, nothing is handled here.
    if (window_ == nullptr) return false;
    result = 0;
    // Only meaningful for mouse messages; GET_X_LPARAM keeps the sign, so points left of or above
    // the client area, which arrive during capture, stay negative.
    const POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    case WM_ERASEBKGND:
        result = 1;  // everything is painted from the back buffer
        return true;
    case WM_PAINT:
        OnPaint();
        return true;
    // Returns false so the default procedure still sees the size change after the layout has been
    // redone.
    case WM_SIZE:
        NeedUpdate();
        return false;
    case WM_MOUSEMOVE:
        OnMouseMove(point);
        return true;
    case WM_MOUSELEAVE:
        OnMouseLeave();
        return true;
    case WM_LBUTTONDOWN:
    // A double click counts as another press, so the control gets a second ButtonDown rather than
    // a separate event.
    case WM_LBUTTONDBLCLK:
        OnButtonDown(point);
        return true;
    case WM_LBUTTONUP:
        OnButtonUp(point);
        return true;
    case WM_CAPTURECHANGED:
        // Another window took the capture (lParam is its new owner). The pushed control gets
        // CaptureLost instead of ButtonUp; pushed_ is cleared first so its handler already sees no
        // pushed control.
        if (pushed_ != nullptr && reinterpret_cast<HWND>(lParam) != window_) {
            CControlUI* pushed = pushed_;
            pushed_ = nullptr;
            SendEvent(pushed, UiEvent::CaptureLost, lastMouse_);
        }
        return false;
    case WM_KEYDOWN:
        // Key messages return false so the default procedure still sees them after the focused
        // control.
        if (focus_ != nullptr) SendEvent(focus_, UiEvent::KeyDown, lastMouse_, wParam, lParam);
        return false;
    case WM_CHAR:
        if (focus_ != nullptr) SendEvent(focus_, UiEvent::Char, lastMouse_, wParam, lParam);
        return false;
    case WM_TIMER:
        // False for a timer that no control registered, leaving it to the default handling.
        return OnTimer(wParam);
    case WM_UI_ASYNC_NOTICE:
        DeliverQueuedNotices();
        return true;
    case WM_UI_DEFAULT_ACTION:
        OnDefaultAction(static_cast<long>(wParam));
        return true;
    case WM_GETOBJECT:
        // Only the client object is answered; other object ids go to the default handling.
        if (static_cast<DWORD>(lParam) != static_cast<DWORD>(OBJID_CLIENT)) return false;
        result = AnswerAccessibleClient(window_, wParam);
        return true;
    case WM_COMMAND:
        // Only text changes of a native edit that CEditUI knows are claimed; other commands pass
        // on.
        if (HIWORD(wParam) == EN_CHANGE) {
            if (CEditUI* edit = CEditUI::FromNativeWindow(reinterpret_cast<HWND>(lParam))) {
                edit->OnNativeTextChanged();
                return true;
            }
        }
        return false;
    case WM_CTLCOLOREDIT:
        if (CEditUI* edit = CEditUI::FromNativeWindow(reinterpret_cast<HWND>(lParam))) {
            result = reinterpret_cast<LRESULT>(
                edit->PrepareNativeColours(reinterpret_cast<HDC>(wParam)));
            return true;
        }
        return false;
    case WM_DPICHANGED:
        // LOWORD of wParam is the new DPI; lParam points to the window rectangle Windows suggests.
        OnDpiChanged(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return true;
    case WM_NCDESTROY:
        OnWindowDestroyed();
        // Returns false so the default procedure still sees the destruction.
        return false;
    default:
        return false;
    }
}

// Moved to a monitor of another DPI, or that monitor's DPI changed: draw at
// the new DPI in the rectangle Windows suggests.
void CWindowManagerUI::OnDpiChanged(int dpi, const RECT& suggested) {
    // SetDpi comes first because resizing sends WM_SIZE, and the relayout it triggers must already
    // use the new scale.
    SetDpi(dpi);
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWindowManagerUI::OnPaint() {
    // windowinit is sent once, on the first paint that has a tree.
    if (!sentWindowInit_ && root_ != nullptr) {
        sentWindowInit_ = true;
        SendNotice(root_, "windowinit");
    }
    PAINTSTRUCT paint = {};
    HDC dc = BeginPaint(window_, &paint);
    RECT client = {};
    GetClientRect(window_, &client);
    const RECT& dirty = paint.rcPaint;
    // Without a back buffer DC nothing is drawn, but EndPaint still runs so the dirty region is
    // validated.
    if (dc != nullptr && !IsRectEmpty(&dirty) && backBufferDc_) {
        // The bitmap is rebuilt only when the client size changes. If creation fails, the old
        // bitmap and size stay, so the next paint tries again.
        if (backBufferSize_.cx != client.right || backBufferSize_.cy != client.bottom) {
            UniqueGdiObject<HBITMAP> bitmap(
                CreateCompatibleBitmap(dc, client.right, client.bottom));
            if (bitmap) {
                // Selecting the new bitmap before replacing backBuffer_ takes the old one out of
                // the DC so it can be deleted.
                backBufferDc_.Select(bitmap.Get());
                backBuffer_ = std::move(bitmap);
                backBufferSize_ = {client.right, client.bottom};
            }
        }
        HDC buffer = backBufferDc_.Get();
        // The clip keeps controls that draw outside the dirty rectangle from touching valid
        // pixels; SelectClipRgn(nullptr) removes it afterwards.
        IntersectClipRect(buffer, dirty.left, dirty.top, dirty.right, dirty.bottom);
        DrawColour(buffer, dirty, kWindowBackground);
        PaintTree(buffer, dirty);
        SelectClipRgn(buffer, nullptr);
        BitBlt(dc, dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top,
               buffer, dirty.left, dirty.top, SRCCOPY);
    }
    EndPaint(window_, &paint);
}

void CWindowManagerUI::OnMouseMove(POINT point) {
    lastMouse_ = point;
    // A TrackMouseEvent request lasts for one WM_MOUSELEAVE only, so it is renewed on the first
    // move after each leave.
    if (!trackingLeave_) {
        TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, window_, 0};
        trackingLeave_ = TrackMouseEvent(&track) != FALSE;
    }
    // While a button is held, moves go only to the pressed control and the hot control is not
    // changed.
    if (pushed_ != nullptr) {
        SendEvent(pushed_, UiEvent::MouseMove, point);
    } else {
        SetHot(FindControlAt(point), point);
    }
}

void CWindowManagerUI::OnMouseLeave() {
    trackingLeave_ = false;
    // While a control is pushed, the capture keeps moves coming, so the hot control is left for
    // OnButtonUp to settle.
    if (pushed_ == nullptr) SetHot(nullptr, lastMouse_);
}

void CWindowManagerUI::OnButtonDown(POINT point) {
    lastMouse_ = point;
    CControlUI* control = FindControlAt(point);
    // A click on empty space, or on a control that takes no focus, clears the focus.
    SetFocus(control != nullptr && control->AcceptsFocus() ? control : nullptr);
    SetHot(control, point);
    // A disabled control still becomes hot but is never pushed and never gets the capture.
    if (control == nullptr || !control->IsEnabled()) return;
    pushed_ = control;
    SetCapture(window_);
    SendEvent(control, UiEvent::ButtonDown, point);
}

void CWindowManagerUI::OnButtonUp(POINT point) {
    lastMouse_ = point;
    CControlUI* pushed = pushed_;
    if (pushed == nullptr) return;
    // pushed_ is cleared before ReleaseCapture, so the WM_CAPTURECHANGED this causes finds no
    // pushed control and sends no CaptureLost.
    pushed_ = nullptr;
    if (GetCapture() == window_) ReleaseCapture();
    SendEvent(pushed, UiEvent::ButtonUp, point);
    // Hot is worked out again after the release, since moves during the press did not change it.
    SetHot(FindControlAt(point), point);
}

bool CWindowManagerUI::OnTimer(UINT_PTR windowTimer) {
    // timers_ maps the window's timer id back to a control; the control receives its own id in
    // wParam.
    const auto found = std::find_if(timers_.begin(), timers_.end(), [&](const Timer& timer) {
        return timer.windowTimer == windowTimer;
    });
    if (found == timers_.end()) return false;
    SendEvent(found->control, UiEvent::Timer, lastMouse_, found->id);
    return true;
}

void CWindowManagerUI::DeliverQueuedNotices() {
    // Swapping the queue out first means notices sent during delivery go to the fresh queue
    // instead of lengthening this loop.
    std::deque<TNoticeUI> queued;
    queued.swap(asyncNotices_);
    for (TNoticeUI& notice : queued) Deliver(notice);
}

void CWindowManagerUI::SetHot(CControlUI* control, POINT point) {
    // Leave goes to the old control before Enter goes to the new one; hot_ is set first, so both
    // handlers already see the new hot control.
    if (control == hot_) return;
    CControlUI* previous = hot_;
    hot_ = control;
    if (previous != nullptr) SendEvent(previous, UiEvent::MouseLeave, point);
    if (hot_ != nullptr) SendEvent(hot_, UiEvent::MouseEnter, point);
}

void CWindowManagerUI::SendEvent(CControlUI* control, UiEvent kind, POINT point, WPARAM wParam,
                                 LPARAM lParam) {
    TEventUI event;
    event.kind = kind;
    event.mouse = point;
    event.wParam = wParam;
    event.lParam = lParam;
    control->DoEvent(event);
}

}  // namespace uifw
