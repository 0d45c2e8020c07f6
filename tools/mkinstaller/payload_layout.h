#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "result.h"

namespace mkinstaller {

// The installer finds its payload header by probing every whole mebibyte
// except offset 0 and the file's last whole mebibyte boundary.
inline constexpr std::uint64_t kMebibyte = 1048576;
inline constexpr std::size_t kHeaderFieldSize = 50;
inline constexpr std::size_t kPayloadHeaderSize = 2 * kHeaderFieldSize;
// File sizes and positions in the installer are signed 32-bit values.
inline constexpr std::uint64_t kMaxInstallerSize = (std::uint64_t{1} << 31) - 1;

using PayloadHeader = std::array<char, kPayloadHeaderSize>;

struct PayloadLayout {
    std::uint64_t imageSize;
    std::uint64_t headerOffset;  // first whole mebibyte after the image end and the checksum record
    std::uint64_t archiveOffset;
    std::uint64_t archiveSize;
    std::uint64_t totalSize;  // padded so that the header is not on the last boundary
};

// Places the header and archive behind an executable image of `imageSize` bytes.
Result<PayloadLayout> planPayload(std::uint64_t imageSize, std::uint64_t archiveSize);

// The flag as NUL-terminated text, then the decimal offset at which the
// installer starts looking for the archive: the image end plus the header.
Result<PayloadHeader> formatPayloadHeader(std::string_view flag, std::uint64_t imageSize);

}  // namespace mkinstaller
