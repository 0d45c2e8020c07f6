#pragma once

#include "uifw/label.h"

namespace uifw {

// Horizontal progress bar (tag Progress): `bkimage` is the track and
// `foreimage` covers its left part in proportion to the value.
class CProgressUI : public CLabelUI {
public:
    void SetAttribute(const std::string& name, const std::string& value) override;

    int GetMinValue() const { return min_; }
    int GetMaxValue() const { return max_; }
    int GetValue() const { return value_; }
    const std::string& GetForeImage() const { return foreImage_; }
    // Clamps to min..max and redraws.
    void SetValue(int value);
    AccessibleRole GetAccessibleRole() const override { return AccessibleRole::ProgressBar; }
    // The share of the range done, as "37%".
    std::wstring GetAccessibleValue() const override;
    // The part of the bar the fill covers.
    RECT GetFillRect() const;

protected:
    void PaintStatusImage(HDC dc) override;

private:
    int min_ = 0;
    int max_ = 100;
    int value_ = 0;
    std::string foreImage_;
};

}  // namespace uifw
