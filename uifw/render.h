#pragma once

#include "uifw/bitmap_image.h"
#include "uifw/gdi_handles.h"

#include <windows.h>

#include <string>

namespace uifw {

// A 32-bit top-down DIB section (0xAARRGGBB pixels, row by row from the
// top) and its pixels; empty when it cannot be made.
UniqueGdiObject<HBITMAP> CreatePixelSection(int width, int height, DWORD*& pixels);

// Fills the rectangle with a colour #AARRGGBB, blending by its alpha.
void DrawColour(HDC dc, const RECT& rect, DWORD argb);

enum class StretchFilter {
    Nearest,  // whole source pixels, as a layout's own stretching wants them
    Smooth,   // filtered, for pictures enlarged for a high DPI
};

// Stretches the `source` part of the picture over `destination`. Pixels
// outside `source` (a state strip's other cells) never show.
void DrawPicture(HDC dc, const RECT& destination, const CBitmapImage& image, const RECT& source,
                 StretchFilter filter = StretchFilter::Nearest);

// One line, vertically centred, aligned by `align` (DT_LEFT, DT_CENTER or
// DT_RIGHT). A colour with alpha 0 draws nothing; other alphas draw opaque.
void DrawSingleLineText(HDC dc, const RECT& rect, const std::wstring& text, HFONT font,
                        DWORD argb, UINT align);

// Where DrawSingleLineText puts the text's glyphs inside the rectangle.
RECT SingleLineTextBounds(const RECT& rect, const std::wstring& text, HFONT font, UINT align);

// Word-wrapped lines from the top of the rectangle.
void DrawMultiLineText(HDC dc, const RECT& rect, const std::wstring& text, HFONT font, DWORD argb,
                       UINT align);

}  // namespace uifw
