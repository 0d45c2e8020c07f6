#pragma once

#include "uifw/label.h"

namespace uifw {

// Push button with a picture and a text colour per state (tag Button).
// Released under the mouse while enabled, it sends "click".
class CButtonUI : public CLabelUI {
public:
    CButtonUI() : CLabelUI(DT_CENTER) {}

    bool IsCaptionDragAllowed() const override { return false; }
    bool IsTabStop() const override { return IsEnabled() && IsVisible(); }
    // A button drawn without pictures is a text link.
    AccessibleRole GetAccessibleRole() const override;
    bool HasDefaultAction() const override { return true; }
    void DoDefaultAction() override;
    void SetAttribute(const std::string& name, const std::string& value) override;
    void DoEvent(const TEventUI& event) override;

    bool IsHot() const { return hot_; }
    bool IsPushed() const { return pushed_; }
    DWORD GetHotTextColor() const { return hotTextColour_; }
    DWORD GetPushedTextColor() const { return pushedTextColour_; }
    const std::string& GetNormalImage() const { return normalImage_; }
    const std::string& GetHotImage() const { return hotImage_; }
    const std::string& GetPushedImage() const { return pushedImage_; }
    const std::string& GetDisabledImage() const { return disabledImage_; }

    // What a click does: "click".
    virtual void Activate();

protected:
    void PaintStatusImage(HDC dc) override;
    DWORD CurrentTextColour() const override;

private:
    void SetState(bool hot, bool pushed);

    bool hot_ = false;
    bool pushed_ = false;
    bool captured_ = false;
    DWORD hotTextColour_ = 0;
    DWORD pushedTextColour_ = 0;
    std::string normalImage_;
    std::string hotImage_;
    std::string pushedImage_;
    std::string disabledImage_;
};

}  // namespace uifw
