/*
 * Runs a text field that paints its own text until it gets the focus. At that point it creates a
 * native EDIT child over its text area, and on losing the focus it copies the typed text back and
 * destroys that child. While native_ is set, GetTextW reads the native control, and the label's
 * stored text catches up only through OnNativeTextChanged or EndEditing. The window finds the
 * field from the native control through a window property holding this pointer, so that property
 * is removed before each DestroyWindow.
 */
#include "uifw/edit.h"

#include "uifw/attribute_values.h"
#include "uifw/control_host.h"
#include "uifw/render.h"
#include "uifw/resource_source.h"

namespace uifw {

namespace {

const wchar_t kOwnerProperty[] = L"uifw.CEditUI";

std::wstring WindowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    // A length of zero (empty text or a failed call) returns an empty string without reading.
    if (length <= 0) return std::wstring();
    // One extra slot for the terminator GetWindowTextW writes; e.g. length 5 gives a buffer of 6,
    // then resize to the 5 copied.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(window, &text[0], length + 1);
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return text;
}

}  // namespace

CEditUI::~CEditUI() {
    if (native_ != nullptr) {
        // The property goes first, so messages sent while the window is destroyed map to no field.
        RemovePropW(native_, kOwnerProperty);
        DestroyWindow(native_);
    }
}

void CEditUI::SetAttribute(const std::string& name, const std::string& value) {
    DWORD colour = 0;
    if (name == "tipvalue") {
        tipValue_ = WideFromUtf8(value);
    } else if (name == "tipvaluecolor") {
        if (ParseColour(value, colour)) tipValueColour_ = colour;
    } else if (name == "nativebkcolor") {
        if (ParseColour(value, colour)) nativeBkColour_ = colour;
    } else if (name == "normalimage") {
        normalImage_ = value;
    } else if (name == "hotimage") {
        hotImage_ = value;
    } else if (name == "focusedimage") {
        focusedImage_ = value;
    } else if (name == "disabledimage") {
        disabledImage_ = value;
    } else {
        CLabelUI::SetAttribute(name, value);
        return;
    }
    Invalidate();
}

std::wstring CEditUI::GetTextW() const {
    return native_ != nullptr ? WindowText(native_) : CLabelUI::GetTextW();
}

void CEditUI::SetTextW(const std::wstring& text) {
    CLabelUI::SetTextW(text);
    // Writes to the native control only when the text differs, so storing the text it already
    // shows does not set it again.
    if (native_ != nullptr && WindowText(native_) != text) SetWindowTextW(native_, text.c_str());
}

void CEditUI::SetEnabled(bool enabled) {
    // A field being disabled gives up the focus first, so no typing goes on into it.
    if (!enabled && IsFocused()) GetManager()->SetFocus(nullptr);
    CLabelUI::SetEnabled(enabled);
}

void CEditUI::SetPos(const RECT& rect) {
    CLabelUI::SetPos(rect);
    if (native_ == nullptr) return;
    // A new DPI made the fonts anew: the one the control had is gone.
    const HFONT font = CurrentFont();
    // The font is sent only when it changed, e.g. after the table remade its fonts for a new DPI.
    if (reinterpret_cast<HFONT>(SendMessageW(native_, WM_GETFONT, 0, 0)) != font)
        SendMessageW(native_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    const RECT area = NativeRect();
    MoveWindow(native_, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
}

void CEditUI::DoEvent(const TEventUI& event) {
    switch (event.kind) {
    case UiEvent::MouseEnter:
    case UiEvent::MouseLeave:
        // Only MouseEnter on an enabled field makes it hot; MouseLeave always clears it.
        hot_ = event.kind == UiEvent::MouseEnter && IsEnabled();
        Invalidate();
        break;
    case UiEvent::SetFocus:
        StartEditing();
        CLabelUI::DoEvent(event);
        break;
    case UiEvent::KillFocus:
        EndEditing();
        CLabelUI::DoEvent(event);
        break;
    default:
        CLabelUI::DoEvent(event);
        break;
    }
}

CEditUI* CEditUI::FromNativeWindow(HWND window) {
    // Returns the pointer StartEditing stored; nullptr for any window without that property.
    return static_cast<CEditUI*>(GetPropW(window, kOwnerProperty));
}

HBRUSH CEditUI::PrepareNativeColours(HDC dc) {
    // The brush is made once per editing session; EndEditing frees it, so a changed nativebkcolor
    // shows on the next session.
    if (!nativeBrush_) nativeBrush_.Reset(CreateSolidBrush(RgbOf(nativeBkColour_)));
    ::SetBkColor(dc, RgbOf(nativeBkColour_));
    ::SetTextColor(dc, RgbOf(GetTextColor()));
    // The field keeps ownership of the brush it hands back for WM_CTLCOLOREDIT.
    return nativeBrush_.Get();
}

void CEditUI::OnNativeTextChanged() {
    if (native_ == nullptr) return;
    const std::wstring text = WindowText(native_);
    // Unchanged text sends no textchanged notice.
    if (text == CLabelUI::GetTextW()) return;
    // The base setter stores the text without writing it back into the native control.
    CLabelUI::SetTextW(text);
    Notify("textchanged");
}

void CEditUI::PaintStatusImage(HDC dc) {
    const RECT& rect = GetPos();
    if (!IsEnabled()) {
        // DrawImage fails only on an empty description, so each state falls back to the normal
        // image only when its own image is unset.
        if (!DrawImage(dc, disabledImage_, rect)) DrawImage(dc, normalImage_, rect);
    } else if (native_ != nullptr) {
        if (!DrawImage(dc, focusedImage_, rect)) DrawImage(dc, normalImage_, rect);
    } else if (hot_) {
        if (!DrawImage(dc, hotImage_, rect)) DrawImage(dc, normalImage_, rect);
    } else {
        DrawImage(dc, normalImage_, rect);
    }
}

void CEditUI::PaintText(HDC dc) {
    if (native_ != nullptr) return;  // the native control shows the text
    const std::wstring& text = CLabelUI::GetTextW();
    // The tip text is drawn only while the stored text is empty.
    if (text.empty()) {
        DrawSingleLineText(dc, GetTextRect(), tipValue_, CurrentFont(), tipValueColour_,
                           GetTextAlign());
    } else {
        CLabelUI::PaintText(dc);
    }
}

void CEditUI::StartEditing() {
    IControlHost* manager = GetManager();
    // Nothing happens when already editing or when there is no window to hold the child.
    if (native_ != nullptr || manager == nullptr || manager->GetPaintWindow() == nullptr) return;
    const RECT area = NativeRect();
    // Created as a child of the paint window, so NativeRect's client pixels place it over the text
    // area; ES_AUTOHSCROLL lets long text scroll sideways.
    native_ = CreateWindowExW(0, L"EDIT", CLabelUI::GetTextW().c_str(),
                              WS_CHILD | ES_AUTOHSCROLL | ES_LEFT, area.left, area.top,
                              area.right - area.left, area.bottom - area.top,
                              manager->GetPaintWindow(), nullptr, GetResourceInstance(), nullptr);
    if (native_ == nullptr) return;
    // The property is set before the font, selection and focus messages, so the window's handlers
    // can find the field from then on.
    SetPropW(native_, kOwnerProperty, this);
    SendMessageW(native_, WM_SETFONT, reinterpret_cast<WPARAM>(CurrentFont()), FALSE);
    // Selecting all the text lets the first keystroke replace it.
    SendMessageW(native_, EM_SETSEL, 0, -1);
    ShowWindow(native_, SW_SHOW);
    ::SetFocus(native_);
    Invalidate();
}

void CEditUI::EndEditing() {
    if (native_ == nullptr) return;
    // native_ is cleared before focus moves and the window is destroyed, so a re-entering
    // KillFocus finds no editing and returns at once.
    const HWND native = native_;
    // The typed text is saved while the native control still exists.
    CLabelUI::SetTextW(WindowText(native));
    native_ = nullptr;
    // The focus goes back to the paint window only when the native control held it, so focus
    // elsewhere is left alone.
    if (::GetFocus() == native) ::SetFocus(::GetParent(native));
    RemovePropW(native, kOwnerProperty);
    DestroyWindow(native);
    nativeBrush_.Reset();
    Invalidate();
}

RECT CEditUI::NativeRect() const {
    RECT area = GetTextRect();
    // A single-line edit control draws from its top: centre one line's height.
    HDC dc = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, CurrentFont());
    TEXTMETRICW metrics = {};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    // E.g. a 40-pixel text area and a 16-pixel font give a line of 18, moving top down by 11; an
    // area no taller than the line is left as is.
    const LONG lineHeight = metrics.tmHeight + 2;
    if (lineHeight < area.bottom - area.top) {
        area.top += (area.bottom - area.top - lineHeight) / 2;
        area.bottom = area.top + lineHeight;
    }
    return area;
}

}  // namespace uifw
