/*
 * Computes where the payload header and the archive go behind the stub image, and fills in the
 * fixed-size header that points the installer to the archive.
 */
#include "payload_layout.h"

#include <algorithm>
#include <string>

#include "config/payload_checksum.h"

namespace mkinstaller {

Result<PayloadLayout> planPayload(std::uint64_t imageSize, std::uint64_t archiveSize) {
    PayloadLayout layout{};
    layout.imageSize = imageSize;
    // The filler in front of the header holds the checksum record.
    layout.headerOffset = ((imageSize + kChecksumRecordSize) / kMebibyte + 1) * kMebibyte;
    layout.archiveOffset = layout.headerOffset + kPayloadHeaderSize;
    layout.archiveSize = archiveSize;
    // With a 10-byte archive at 2097252, totalSize is max(2097262, 3145728) = 3145728, one whole
    // mebibyte past the header.
    layout.totalSize = std::max(layout.archiveOffset + archiveSize, layout.headerOffset + kMebibyte);
    if (archiveSize > kMaxInstallerSize || layout.totalSize > kMaxInstallerSize) {
        return Error{"the installer would be larger than " + std::to_string(kMaxInstallerSize) +
                     " bytes, which it cannot address"};
    }
    return layout;
}

Result<PayloadHeader> formatPayloadHeader(std::string_view flag, std::uint64_t imageSize) {
    if (flag.empty()) return Error{"the payload flag is empty"};
    if (flag.size() >= kHeaderFieldSize) {
        return Error{"the payload flag is " + std::to_string(flag.size()) + " bytes long; it must be shorter than " +
                     std::to_string(kHeaderFieldSize)};
    }

    PayloadHeader header{};
    std::copy(flag.begin(), flag.end(), header.begin());
    // Built from imageSize, not headerOffset, so an image of 300000 bytes gives "300100". The
    // header was zero-filled, so both fields stay NUL-terminated.
    const std::string archiveSearchStart = std::to_string(imageSize + kPayloadHeaderSize);
    std::copy(archiveSearchStart.begin(), archiveSearchStart.end(), header.begin() + kHeaderFieldSize);
    return header;
}

}  // namespace mkinstaller
