#pragma once

#include <windows.h>

namespace uifw {

// Layouts are written in pixels of a 96-DPI screen.
constexpr int kLayoutDpi = 96;

// Turns layout lengths into pixels of a window shown at some DPI.
class DpiScale {
public:
    DpiScale() = default;
    // A DPI of 0 or less counts as the layouts' own.
    explicit DpiScale(int dpi) : dpi_(dpi > 0 ? dpi : kLayoutDpi) {}

    int Dpi() const { return dpi_; }
    bool IsIdentity() const { return dpi_ == kLayoutDpi; }
    // Rounded to the nearest pixel. Scale each edge, not a size added to a
    // scaled edge, so that neighbouring rectangles stay neighbours.
    int Scale(int length) const { return MulDiv(length, dpi_, kLayoutDpi); }
    RECT Scale(const RECT& rect) const {
        return {Scale(rect.left), Scale(rect.top), Scale(rect.right), Scale(rect.bottom)};
    }
    SIZE Scale(const SIZE& size) const { return {Scale(size.cx), Scale(size.cy)}; }

private:
    int dpi_ = kLayoutDpi;
};

// The DPI the window is drawn at: its monitor's where Windows tells a
// program that (Windows 10 and later), otherwise the desktop's.
int WindowDpi(HWND window);

}  // namespace uifw
