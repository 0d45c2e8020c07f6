/*
 * Progress bar holding min_, max_ and value_ from layout attributes or SetValue. Painting draws
 * foreImage_ over the part of the bar that GetFillRect works out from the value's place in the
 * range, and the accessible value gives the same share as a percentage.
 */
#include "uifw/progress.h"

#include "uifw/attribute_values.h"

#include <algorithm>
#include <string>

namespace uifw {

void CProgressUI::SetAttribute(const std::string& name, const std::string& value) {
    int number = 0;
    if (name == "min") {
        // A value that does not parse leaves the field as it was, but the control is still
        // redrawn.
        if (ParseInt(value, number)) min_ = number;
    } else if (name == "max") {
        if (ParseInt(value, number)) max_ = number;
    } else if (name == "value") {
        if (ParseInt(value, number)) SetValue(number);
    } else if (name == "foreimage") {
        foreImage_ = value;
    } else {
        // maxwidth and maxheight do not constrain a floating control.
        CLabelUI::SetAttribute(name, value);
        return;
    }
    Invalidate();
}

void CProgressUI::SetValue(int value) {
    // For example, with min 0 and max 100, a value of 150 becomes 100 and -5 becomes 0.
    const int clamped = std::max(min_, std::min(value, max_));
    if (clamped == value_) return;
    value_ = clamped;
    Invalidate();
    ReportAccessibleEvent(EVENT_OBJECT_VALUECHANGE);
}

std::wstring CProgressUI::GetAccessibleValue() const {
    // 64-bit so that max minus min cannot overflow; for min 10, max 20 and value 15 the result is
    // "50%".
    const long long range = static_cast<long long>(max_) - min_;
    const long long percent = range > 0 ? (static_cast<long long>(value_) - min_) * 100 / range : 0;
    return std::to_wstring(percent) + L"%";
}

RECT CProgressUI::GetFillRect() const {
    RECT fill = GetPos();
    const long long range = static_cast<long long>(max_) - min_;
    // done is held between 0 and the range even if value_ lies outside it.
    const long long done = std::max(0LL, std::min(static_cast<long long>(value_) - min_, range));
    const long long width = fill.right - fill.left;
    // For a 200-pixel bar, min 0, max 100 and value 37, the fill ends 74 pixels from the left; an
    // empty or reversed range gives no fill.
    fill.right = fill.left + static_cast<LONG>(range > 0 ? width * done / range : 0);
    return fill;
}

void CProgressUI::PaintStatusImage(HDC dc) {
    const RECT fill = GetFillRect();
    if (fill.right > fill.left) DrawImage(dc, foreImage_, fill);
}

}  // namespace uifw
