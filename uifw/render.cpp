/*
 * GDI drawing helpers for the controls: solid or blended colour fills, picture blits that copy at
 * the same size or stretch a source rectangle, and single- or multi-line text. Each helper puts
 * back the device context's font, modes and colours it changed, so callers find the context as
 * they left it. CreatePixelSection makes the 32-bit bitmaps that the blended fill, the smooth
 * stretch and the shadow window write pixels into.
 */
#include "uifw/render.h"

#include "uifw/attribute_values.h"

namespace uifw {

namespace {

// Zero or negative width or height counts as empty, so nothing is drawn for it.
bool IsEmpty(const RECT& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

void DrawText(HDC dc, const RECT& rect, const std::wstring& text, HFONT font, DWORD argb,
              UINT format) {
    // Empty text or a fully transparent colour draws nothing; only the RGB part of any other
    // colour is used.
    if (text.empty() || AlphaOf(argb) == 0) return;
    const HGDIOBJ previousFont =
        SelectObject(dc, font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT));
    const int previousMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF previousColour = SetTextColor(dc, RgbOf(argb));
    RECT area = rect;
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, format | DT_NOPREFIX);
    SetTextColor(dc, previousColour);
    SetBkMode(dc, previousMode);
    SelectObject(dc, previousFont);
}

// The filter reads the pixels around each one it makes, so the `source`
// cell is copied into a picture of its own first: at its edges the filter
// then finds the cell's own border pixels, not the next cell's.
bool StretchSmoothly(HDC dc, const RECT& destination, const CBitmapImage& image,
                     const RECT& source) {
    const int sourceWidth = source.right - source.left;
    const int sourceHeight = source.bottom - source.top;
    DWORD* bits = nullptr;
    UniqueGdiObject<HBITMAP> cell = CreatePixelSection(sourceWidth, sourceHeight, bits);
    UniqueMemoryDc cellDc(dc);
    // On false the caller falls back to the nearest-pixel stretch.
    if (!cell || !cellDc) return false;
    cellDc.Select(cell.Get());
    BitBlt(cellDc.Get(), 0, 0, sourceWidth, sourceHeight, image.Dc(), source.left, source.top,
           SRCCOPY);
    const int previousMode = SetStretchBltMode(dc, HALFTONE);
    POINT previousOrigin = {};
    SetBrushOrgEx(dc, 0, 0, &previousOrigin);  // HALFTONE wants it reset after the mode
    StretchBlt(dc, destination.left, destination.top, destination.right - destination.left,
               destination.bottom - destination.top, cellDc.Get(), 0, 0, sourceWidth,
               sourceHeight, SRCCOPY);
    SetBrushOrgEx(dc, previousOrigin.x, previousOrigin.y, nullptr);
    SetStretchBltMode(dc, previousMode);
    return true;
}

}  // namespace

UniqueGdiObject<HBITMAP> CreatePixelSection(int width, int height, DWORD*& pixels) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height makes the DIB top-down, so row 0 is the top line.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    UniqueGdiObject<HBITMAP> section(
        CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    pixels = static_cast<DWORD*>(bits);
    // Without pixels the bitmap is useless, so the caller gets an empty handle.
    if (pixels == nullptr) section.Reset();
    return section;
}

void DrawColour(HDC dc, const RECT& rect, DWORD argb) {
    const BYTE alpha = AlphaOf(argb);
    if (alpha == 0 || IsEmpty(rect)) return;
    // Fully opaque colours take the fast path: ExtTextOutW with ETO_OPAQUE fills the rectangle
    // with the background colour.
    if (alpha == 0xFF) {
        const COLORREF previous = SetBkColor(dc, RgbOf(argb));
        ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
        SetBkColor(dc, previous);
        return;
    }
    // One premultiplied pixel stretched over the rectangle.
    DWORD* bits = nullptr;
    UniqueGdiObject<HBITMAP> pixel = CreatePixelSection(1, 1, bits);
    UniqueMemoryDc pixelDc(dc);
    if (!pixel || !pixelDc) return;
    // For example, 0x80FF0000 has alpha 128 and red 255, giving red 128 and the pixel 0x80800000.
    auto premultiply = [alpha](DWORD channel) { return (channel & 0xFF) * alpha / 0xFF; };
    *bits = (static_cast<DWORD>(alpha) << 24) | (premultiply(argb >> 16) << 16) |
            (premultiply(argb >> 8) << 8) | premultiply(argb);
    pixelDc.Select(pixel.Get());
    // AC_SRC_ALPHA blends by the pixel's own premultiplied alpha, with the constant alpha left at
    // full strength.
    const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 0xFF, AC_SRC_ALPHA};
    // gdi32's own entry point: msimg32, which only forwards to it, is no
    // known system library and would be looked for in the program's folder.
    GdiAlphaBlend(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                  pixelDc.Get(), 0, 0, 1, 1, blend);
}

void DrawPicture(HDC dc, const RECT& destination, const CBitmapImage& image, const RECT& source,
                 StretchFilter filter) {
    if (IsEmpty(destination) || IsEmpty(source)) return;
    const int width = destination.right - destination.left;
    const int height = destination.bottom - destination.top;
    const int sourceWidth = source.right - source.left;
    const int sourceHeight = source.bottom - source.top;
    // Same size on both sides needs no stretch mode, so a plain BitBlt copies it.
    if (width == sourceWidth && height == sourceHeight) {
        BitBlt(dc, destination.left, destination.top, width, height, image.Dc(), source.left,
               source.top, SRCCOPY);
        return;
    }
    if (filter == StretchFilter::Smooth && StretchSmoothly(dc, destination, image, source)) return;
    // Nearest pixel: a state strip's neighbouring cell never bleeds in.
    const int previousMode = SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, destination.left, destination.top, width, height, image.Dc(), source.left,
               source.top, sourceWidth, sourceHeight, SRCCOPY);
    SetStretchBltMode(dc, previousMode);
}

void DrawSingleLineText(HDC dc, const RECT& rect, const std::wstring& text, HFONT font,
                        DWORD argb, UINT align) {
    // DT_NOCLIP lets glyphs that overflow the rectangle still show.
    DrawText(dc, rect, text, font, argb, align | DT_SINGLELINE | DT_VCENTER | DT_NOCLIP);
}

RECT SingleLineTextBounds(const RECT& rect, const std::wstring& text, HFONT font, UINT align) {
    // Measures on a screen DC, so callers need no DC of their own.
    HDC dc = GetDC(nullptr);
    const HGDIOBJ previous =
        SelectObject(dc, font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT));
    RECT measured = {0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured,
              DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    const LONG width = measured.right;
    const LONG height = measured.bottom;
    LONG left = rect.left;
    // For a rectangle from 0 to 100 and text 40 wide, centring gives a left of 30; if DT_RIGHT is
    // also set it wins and gives 60.
    if (align & DT_CENTER) left = (rect.left + rect.right - width) / 2;
    if (align & DT_RIGHT) left = rect.right - width;
    const LONG top = (rect.top + rect.bottom - height) / 2;
    return {left, top, left + width, top + height};
}

void DrawMultiLineText(HDC dc, const RECT& rect, const std::wstring& text, HFONT font, DWORD argb,
                       UINT align) {
    // DT_EDITCONTROL keeps a last line that is only partly visible from being drawn.
    DrawText(dc, rect, text, font, argb, align | DT_WORDBREAK | DT_EDITCONTROL);
}

}  // namespace uifw
