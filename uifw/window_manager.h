#pragma once

#include "uifw/bitmap_image.h"
#include "uifw/control.h"
#include "uifw/control_host.h"
#include "uifw/dpi_scale.h"
#include "uifw/font_table.h"
#include "uifw/gdi_handles.h"
#include "uifw/notice.h"
#include "uifw/window_interfaces.h"

#include <windows.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace uifw {

// Posted to the window to deliver queued notifications.
constexpr UINT WM_UI_ASYNC_NOTICE = WM_APP + 1;
// Posted by a screen reader's default action; wParam is the control's
// number among the window's accessible controls.
constexpr UINT WM_UI_DEFAULT_ACTION = WM_APP + 2;

// One per window: owns the control tree, paints it through one back buffer,
// routes mouse and keyboard input to the controls, keeps hot, pushed and
// focused controls, control timers and notifications. Layouts are in 96-DPI
// pixels; the manager scales them to the window's DPI, so control positions,
// hit-testing and everything the getters below return are window pixels.
// Tab and Shift+Tab move the focus through the shown controls, Space acts
// on the focused button, and screen readers read the controls through
// WM_GETOBJECT.
class CWindowManagerUI final : public IControlHost {
public:
    CWindowManagerUI() = default;
    ~CWindowManagerUI();
    CWindowManagerUI(const CWindowManagerUI&) = delete;
    CWindowManagerUI& operator=(const CWindowManagerUI&) = delete;

    // Takes the window's DPI as it is now.
    void Init(HWND window);
    // The manager of a window, or nullptr when it has none (any more).
    static CWindowManagerUI* FromWindow(HWND window);
    HWND GetPaintWindow() const override { return window_; }

    const DpiScale& Scale() const override { return scale_; }
    // Draws at `dpi` from now on: fonts, layout and the Window attributes.
    void SetDpi(int dpi);

    // Offers a message to the pre-message filters of the window it is
    // addressed to (or of its nearest ancestor with a manager). True when a
    // filter consumed it.
    static bool TranslateMessage(const MSG* message);

    // Takes ownership of the tree and lays it out in the client area.
    bool AttachControlTree(CControlUI* root);
    CControlUI* GetRoot() const override { return root_; }
    // Gives up the root without deleting it (it moves to another window).
    void ReleaseRoot() override;
    CControlUI* FindControlByName(const std::string& name) const;
    CControlUI* FindControlAt(POINT point) const;

    // Attributes of the layout's Window element, scaled to the window's DPI.
    void SetWindowAttribute(const std::string& name, const std::string& value) override;
    RECT GetCaptionRect() const { return scale_.Scale(caption_); }
    RECT GetSizeBox() const { return scale_.Scale(sizeBox_); }
    SIZE GetRoundCorner() const { return scale_.Scale(roundCorner_); }
    SIZE GetMinInfo() const { return scale_.Scale(minInfo_); }

    CFontTable& Fonts() override { return fonts_; }
    // A picture of the resource source by package path; nullptr when missing.
    const CBitmapImage* GetImage(const std::string& file) override;

    // Synchronous: the sender's handlers, then every notifier. Asynchronous:
    // queued, delivered after WM_UI_ASYNC_NOTICE.
    void SendNotice(TNoticeUI& notice, bool async = false);
    void SendNotice(CControlUI* sender, const char* type, WPARAM wParam = 0, LPARAM lParam = 0,
                    bool async = false) override;
    bool AddNotifier(INoticeUI* notifier);
    bool RemoveNotifier(INoticeUI* notifier);
    bool AddPreMessageFilter(IPreMessageFilterUI* filter);
    bool RemovePreMessageFilter(IPreMessageFilterUI* filter);

    CControlUI* GetFocus() const override { return focus_; }
    void SetFocus(CControlUI* control) override;
    void PageShown(CControlUI* page) override;
    // True while the window or a child of it has the keyboard focus.
    bool HasWindowFocus() const;
    // The focused control is marked once the keyboard has moved or used the
    // focus (or when the user asked Windows to show such marks always).
    bool ShowsFocusMark() const { return focusMarkShown_; }
    // Where the mark around a focused control is drawn.
    RECT GetFocusMarkRect(const CControlUI& control) const;
    // Moves the focus to the next (or previous) Tab stop, wrapping around.
    void MoveFocus(bool forward);

    // Screen readers number the shown controls from 1 in layout order
    // (AccessibleControls); 0 is none.
    long AccessibleChildId(CControlUI* control) const;
    CControlUI* AccessibleChild(long id) const;
    void ReportAccessibleEvent(CControlUI* control, DWORD event) override;
    CControlUI* GetHot() const { return hot_; }
    CControlUI* GetPushed() const { return pushed_; }
    bool SetTimer(CControlUI* control, UINT id, UINT elapse) override;
    bool KillTimer(CControlUI* control, UINT id) override;

    void Invalidate(const RECT& rect) override;
    // Lays the tree out again over the client area and redraws it.
    void NeedUpdate() override;
    // Clears every reference to the subtree (hot, pushed, focus, timers)
    // before it is removed or moved to another window.
    void ForgetSubtree(CControlUI* control) override;
    // Keeps a removed control until the window is gone, since it may be the
    // very control whose event is being handled.
    void AddDelayedCleanup(CControlUI* control) override;
    void ReleaseDelayedCleanup();

    // Paints the tree into `dc` (the back buffer or a test's bitmap).
    void PaintTree(HDC dc, const RECT& clip);

    // Painting, input routing, timers and queued notices; true when handled.
    bool MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    bool PreMessageHandler(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

private:
    struct Timer {
        CControlUI* control;
        UINT id;
        UINT_PTR windowTimer;
    };

    void OnWindowDestroyed();
    void OnDpiChanged(int dpi, const RECT& suggested);
    void OnPaint();
    void OnMouseMove(POINT point);
    void OnMouseLeave();
    void OnButtonDown(POINT point);
    void OnButtonUp(POINT point);
    bool OnTimer(UINT_PTR windowTimer);
    void Deliver(TNoticeUI& notice);
    void DeliverQueuedNotices();
    // Tab, Shift+Tab and Space; true when the key was used.
    bool OnNavigationKey(WPARAM key, LPARAM lParam);
    void ShowFocusMark();
    void InvalidateFocusMark(CControlUI* control);
    void PaintFocusMark(HDC dc);
    void OnDefaultAction(long childId);
    void SetHot(CControlUI* control, POINT point);
    void SendEvent(CControlUI* control, UiEvent kind, POINT point, WPARAM wParam = 0,
                   LPARAM lParam = 0);
    bool IsInSubtree(const CControlUI* control, const CControlUI* subtree) const;

    HWND window_ = nullptr;
    DpiScale scale_;
    CControlUI* root_ = nullptr;
    std::vector<std::unique_ptr<CControlUI>> delayedCleanup_;

    // As the layout gives them.
    RECT caption_ = {0, 0, 0, 0};
    RECT sizeBox_ = {0, 0, 0, 0};
    SIZE roundCorner_ = {0, 0};
    SIZE minInfo_ = {0, 0};
    DWORD focusColour_ = 0;  // 0: the system's highlight colour

    CFontTable fonts_;
    std::map<std::string, std::unique_ptr<CBitmapImage>> images_;

    std::vector<INoticeUI*> notifiers_;
    std::vector<IPreMessageFilterUI*> filters_;
    std::deque<TNoticeUI> asyncNotices_;

    CControlUI* hot_ = nullptr;
    CControlUI* pushed_ = nullptr;
    CControlUI* focus_ = nullptr;
    POINT lastMouse_ = {0, 0};
    bool trackingLeave_ = false;
    bool sentWindowInit_ = false;
    bool focusMarkShown_ = false;

    std::vector<Timer> timers_;
    UINT_PTR nextWindowTimer_ = 0;

    UniqueGdiObject<HBITMAP> backBuffer_;
    UniqueMemoryDc backBufferDc_{nullptr};  // after the bitmap: deselects it before it goes
    SIZE backBufferSize_ = {0, 0};
};

}  // namespace uifw
