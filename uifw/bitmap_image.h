#pragma once

#include "uifw/gdi_handles.h"

#include <cstddef>
#include <memory>

namespace uifw {

// A decoded picture, held selected in a memory DC ready to be blitted.
class CBitmapImage {
public:
    // Decodes an uncompressed 24- or 32-bit BMP file; nullptr for anything else
    // or for bytes that do not hold the whole picture.
    static std::unique_ptr<CBitmapImage> FromBmp(const unsigned char* data, std::size_t length);

    int Width() const { return width_; }
    int Height() const { return height_; }
    HDC Dc() const { return dc_.Get(); }

private:
    CBitmapImage() : dc_(nullptr) {}

    int width_ = 0;
    int height_ = 0;
    UniqueGdiObject<HBITMAP> bitmap_;
    UniqueMemoryDc dc_;  // declared last: deselects before the bitmap goes
};

}  // namespace uifw
