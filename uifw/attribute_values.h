#pragma once

#include <windows.h>

#include <string>

namespace uifw {

// Readers for attribute values as layouts write them. Each returns false and
// leaves its output alone when the text does not fit.

// "#AARRGGBB" (a six-digit "#RRGGBB" counts as opaque).
bool ParseColour(const std::string& text, DWORD& argb);
// "l,t,r,b"
bool ParseRect(const std::string& text, RECT& rect);
// "w,h"
bool ParseSize(const std::string& text, SIZE& size);
bool ParseInt(const std::string& text, int& value);
// "true" is true, anything else false.
bool ParseBool(const std::string& text);
// "left", "center" or "right" as DT_LEFT, DT_CENTER or DT_RIGHT.
bool ParseAlign(const std::string& text, UINT& align);

inline BYTE AlphaOf(DWORD argb) { return static_cast<BYTE>(argb >> 24); }
inline COLORREF RgbOf(DWORD argb) {
    return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

}  // namespace uifw
