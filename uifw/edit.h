#pragma once

#include "uifw/gdi_handles.h"
#include "uifw/label.h"

namespace uifw {

// Single-line text field (tag Edit). While it has the focus a native edit
// control lies over its text area and takes the typing.
class CEditUI : public CLabelUI {
public:
    ~CEditUI() override;

    bool AcceptsFocus() const override { return IsEnabled() && IsVisible(); }
    bool IsTabStop() const override { return AcceptsFocus(); }
    AccessibleRole GetAccessibleRole() const override { return AccessibleRole::EditableText; }
    std::wstring GetAccessibleValue() const override { return GetTextW(); }
    void SetAttribute(const std::string& name, const std::string& value) override;
    std::wstring GetTextW() const override;
    void SetTextW(const std::wstring& text) override;
    void SetEnabled(bool enabled) override;
    void SetPos(const RECT& rect) override;
    void DoEvent(const TEventUI& event) override;

    const std::wstring& GetTipValue() const { return tipValue_; }
    DWORD GetTipValueColor() const { return tipValueColour_; }
    DWORD GetNativeBkColor() const { return nativeBkColour_; }
    const std::string& GetNormalImage() const { return normalImage_; }
    const std::string& GetHotImage() const { return hotImage_; }
    const std::string& GetFocusedImage() const { return focusedImage_; }
    const std::string& GetDisabledImage() const { return disabledImage_; }
    HWND GetNativeWindow() const { return native_; }

    // The field whose native edit control this is, or nullptr.
    static CEditUI* FromNativeWindow(HWND window);
    // WM_CTLCOLOREDIT of the native control: its colours while typing.
    HBRUSH PrepareNativeColours(HDC dc);
    // EN_CHANGE of the native control.
    void OnNativeTextChanged();

protected:
    void PaintStatusImage(HDC dc) override;
    void PaintText(HDC dc) override;

private:
    void StartEditing();
    void EndEditing();
    RECT NativeRect() const;

    HWND native_ = nullptr;
    UniqueGdiObject<HBRUSH> nativeBrush_;
    bool hot_ = false;
    std::wstring tipValue_;
    DWORD tipValueColour_ = 0;
    DWORD nativeBkColour_ = 0xFFFFFFFF;
    std::string normalImage_;
    std::string hotImage_;
    std::string focusedImage_;
    std::string disabledImage_;
};

}  // namespace uifw
