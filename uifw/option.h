#pragma once

#include "uifw/button.h"

namespace uifw {

// Two-state button used as a check box (tag Option). A click sends "click",
// then flips the check state and sends "selectchanged".
class COptionUI : public CButtonUI {
public:
    void SetAttribute(const std::string& name, const std::string& value) override;

    bool IsChecked() const { return checked_; }
    // Sends "selectchanged" when the state changes and `notify` is true.
    void SetChecked(bool checked, bool notify = true);
    const std::string& GetSelectedImage() const { return selectedImage_; }

    void Activate() override;
    AccessibleRole GetAccessibleRole() const override { return AccessibleRole::CheckButton; }
    // The box and its label's glyphs: the label's span may reach the next control.
    RECT GetFocusMarkExtent() const override;

protected:
    void PaintStatusImage(HDC dc) override;

private:
    bool checked_ = false;
    std::string selectedImage_;
};

}  // namespace uifw
