/*
 * Builds a CBitmapImage from the bytes of a BMP file. It reads the file and info headers
 * little-endian and accepts only uncompressed single-plane 24- or 32-bit pictures of bounded size.
 * It then copies the pixel rows into a new DIB section and leaves that bitmap selected in the
 * image's memory DC.
 */
#include "uifw/bitmap_image.h"

#include <cstdint>
#include <cstring>

namespace uifw {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
// Larger than any skin picture; keeps the size arithmetic small.
constexpr std::int32_t kLargestSide = 16384;

std::uint16_t Read16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t Read32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace

std::unique_ptr<CBitmapImage> CBitmapImage::FromBmp(const unsigned char* data, std::size_t length) {
    if (data == nullptr || length < kFileHeaderSize + kInfoHeaderSize) return nullptr;
    if (data[0] != 'B' || data[1] != 'M') return nullptr;
    const std::uint32_t pixelOffset = Read32(data + 10);
    const unsigned char* info = data + kFileHeaderSize;
    const std::uint32_t infoSize = Read32(info);
    const auto width = static_cast<std::int32_t>(Read32(info + 4));
    const auto height = static_cast<std::int32_t>(Read32(info + 8));
    const std::uint16_t planes = Read16(info + 12);
    const std::uint16_t bitCount = Read16(info + 14);
    const std::uint32_t compression = Read32(info + 16);
    // Info headers longer than 40 bytes are accepted, but only their first 40 bytes are read; the
    // pixels are found through the file header's offset.
    if (infoSize < kInfoHeaderSize || planes != 1 || compression != BI_RGB) return nullptr;
    if (bitCount != 24 && bitCount != 32) return nullptr;
    // A negative height marks rows stored top to bottom; the sign is copied into the new header,
    // so the copied rows keep their order.
    const std::int32_t rows = height < 0 ? -height : height;
    if (width <= 0 || width > kLargestSide || rows == 0 || rows > kLargestSide) return nullptr;
    // Each row is padded to a multiple of 4 bytes: 3 pixels at 24 bits are 72 bits, rounded up to
    // 96, which gives 12 bytes per row.
    const std::size_t stride = ((static_cast<std::size_t>(width) * bitCount + 31) / 32) * 4;
    const std::size_t pixelBytes = stride * static_cast<std::size_t>(rows);
    // The offset is checked first so the subtraction cannot wrap; then every padded row must lie
    // inside the buffer.
    if (pixelOffset > length || pixelBytes > length - pixelOffset) return nullptr;

    BITMAPINFO bitmapInfo = {};
    BITMAPINFOHEADER& header = bitmapInfo.bmiHeader;
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = bitCount;
    header.biCompression = BI_RGB;
    void* bits = nullptr;
    std::unique_ptr<CBitmapImage> image(new CBitmapImage);
    image->bitmap_.Reset(CreateDIBSection(nullptr, &bitmapInfo, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!image->bitmap_ || bits == nullptr || !image->dc_) return nullptr;
    std::memcpy(bits, data + pixelOffset, pixelBytes);
    GdiFlush();
    image->dc_.Select(image->bitmap_.Get());
    image->width_ = width;
    image->height_ = rows;
    return image;
}

}  // namespace uifw
