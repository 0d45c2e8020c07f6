#pragma once

#include "uifw/dpi_scale.h"
#include "uifw/notice.h"
#include "uifw/ui_text.h"

#include <windows.h>

#include <string>

namespace uifw {

class IControlHost;
class IContainerUI;

// Input the manager hands to the control under the mouse or with the focus.
enum class UiEvent {
    MouseEnter,
    MouseLeave,
    MouseMove,
    ButtonDown,
    ButtonUp,
    CaptureLost,
    SetFocus,
    KillFocus,
    KeyDown,
    Char,
    Timer,
};

// What a control is to a screen reader; None is not shown to it (layout
// containers: their children are).
enum class AccessibleRole {
    None,
    PushButton,
    CheckButton,
    Link,
    StaticText,
    EditableText,
    ProgressBar,
    Graphic,
};

struct TEventUI {
    UiEvent kind = UiEvent::MouseMove;
    POINT mouse = {0, 0};
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// Base of all controls. Texts are UTF-16 inside; the ANSI accessors convert
// from and to code page 936. Attribute names and values are UTF-8.
class CControlUI {
public:
    CControlUI() = default;
    virtual ~CControlUI();
    CControlUI(const CControlUI&) = delete;
    CControlUI& operator=(const CControlUI&) = delete;

    virtual IContainerUI* AsContainer() { return nullptr; }
    // A press on a control that allows it inside the caption band drags the window.
    virtual bool IsCaptionDragAllowed() const { return true; }
    // A press of the mouse gives it the keyboard focus.
    virtual bool AcceptsFocus() const { return false; }
    // Tab and Shift+Tab stop at it.
    virtual bool IsTabStop() const { return false; }
    // Set by the layout (`initialfocus`): the focus goes here when its page shows.
    bool IsInitialFocus() const { return initialFocus_; }

    virtual AccessibleRole GetAccessibleRole() const { return AccessibleRole::None; }
    // The layout's `accessiblename`, else the text (an edit's text is its value).
    std::wstring GetAccessibleName() const;
    virtual std::wstring GetAccessibleValue() const { return std::wstring(); }
    // Buttons, options and links act as a click does; others have no action.
    virtual bool HasDefaultAction() const { return false; }
    virtual void DoDefaultAction() {}

    // Applies one layout attribute; unknown names are ignored.
    virtual void SetAttribute(const std::string& name, const std::string& value);

    const std::string& GetName() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }

    std::string GetText() const { return AnsiFromWide(GetTextW()); }
    void SetText(const std::string& ansiText) { SetTextW(WideFromAnsi(ansiText)); }
    virtual std::wstring GetTextW() const { return text_; }
    virtual void SetTextW(const std::wstring& text);

    DWORD GetBkColor() const { return bkColour_; }
    void SetBkColor(DWORD argb);
    // The picture as the layout wrote it (UTF-8).
    const std::string& GetBkImage() const { return bkImage_; }
    void SetBkImage(const std::string& description);
    // A package path in ANSI; the picture already shown leaves everything as is.
    void SetBackgroundImage(const std::string& ansiName) { SetBkImage(Utf8FromAnsi(ansiName)); }

    bool IsVisible() const { return visible_; }
    virtual void SetVisible(bool visible);
    bool IsEnabled() const { return enabled_; }
    virtual void SetEnabled(bool enabled);
    bool IsFocused() const;
    void SetFocus();

    // Placement from the layout, in 96-DPI pixels: floating controls sit at
    // `pos` inside their parent with the fixed size; others are stacked by
    // their container.
    bool IsFloat() const { return float_; }
    POINT GetFixedXY() const { return fixedXY_; }
    int GetFixedWidth() const { return fixedWidth_; }
    int GetFixedHeight() const { return fixedHeight_; }
    // The rectangle in the window's client pixels, set by layout.
    const RECT& GetPos() const { return rect_; }
    virtual void SetPos(const RECT& rect);
    // What the control draws on; a check box's text lies beside its box.
    virtual RECT GetPaintExtent() const { return rect_; }
    // What the keyboard focus mark goes around.
    virtual RECT GetFocusMarkExtent() const { return GetPaintExtent(); }

    IControlHost* GetManager() const { return manager_; }
    CControlUI* GetParent() const { return parent_; }
    virtual void SetManager(IControlHost* manager, CControlUI* parent);
    // The innermost visible control at the point, or nullptr.
    virtual CControlUI* FindControlAt(POINT point);
    virtual CControlUI* FindControlByName(const std::string& name);

    virtual void DoPaint(HDC dc, const RECT& clip);
    void Invalidate();

    virtual void DoEvent(const TEventUI& event);
    bool SetTimer(UINT id, UINT elapse);
    bool KillTimer(UINT id);

    // The handlers bound to this control's notifications.
    CNoticeEventSource OnNotify;

protected:
    virtual void PaintBkColor(HDC dc);
    virtual void PaintBkImage(HDC dc);
    virtual void PaintStatusImage(HDC dc);
    virtual void PaintText(HDC dc);

    // Layout lengths to window pixels: the window's DPI, or the layouts'
    // own while the control belongs to no window.
    DpiScale LayoutScale() const;
    // Draws a picture description stretched over `destination`; false when
    // the description is empty, true when it was tried (a missing picture
    // leaves that part undrawn).
    bool DrawImage(HDC dc, const std::string& description, const RECT& destination);
    void Notify(const char* type, WPARAM wParam = 0, LPARAM lParam = 0);
    // Tells screen readers of a change (an EVENT_OBJECT_ number).
    void ReportAccessibleEvent(DWORD event);
    // Asks the window to lay its controls out again.
    void NeedUpdate();

private:
    IControlHost* manager_ = nullptr;
    CControlUI* parent_ = nullptr;
    std::string name_;
    std::wstring text_;
    std::wstring accessibleName_;
    bool initialFocus_ = false;
    DWORD bkColour_ = 0;
    std::string bkImage_;
    bool visible_ = true;
    bool enabled_ = true;
    bool float_ = false;
    POINT fixedXY_ = {0, 0};
    int fixedWidth_ = 0;
    int fixedHeight_ = 0;
    RECT rect_ = {0, 0, 0, 0};
};

}  // namespace uifw
