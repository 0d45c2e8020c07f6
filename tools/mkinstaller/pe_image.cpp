/*
 * Parses just enough of a PE image to find data in it: the data directory table and the section
 * table, read through bounds-checked little-endian helpers. parse stores a pointer to the caller's
 * bytes. fileOffsetOf then maps RVAs to file offsets through the recorded sections and checks the
 * result against those bytes. Any header read that falls outside the buffer ends parse with an
 * error instead.
 */
#include "pe_image.h"

namespace mkinstaller {
namespace {

constexpr std::uint32_t kPeSignature = 0x00004550;  // "PE\0\0"
constexpr std::uint16_t kPe32Magic = 0x10b;
constexpr std::uint16_t kPe32PlusMagic = 0x20b;
// Where NumberOfRvaAndSizes sits in the optional header; the data directory
// table follows it.
constexpr std::uint64_t kPe32DirectoryCountOffset = 92;
constexpr std::uint64_t kPe32PlusDirectoryCountOffset = 108;
constexpr std::uint64_t kDirectoryEntrySize = 8;
constexpr std::uint64_t kCoffHeaderSize = 20;
constexpr std::uint64_t kSectionHeaderSize = 40;

}  // namespace

std::optional<std::uint16_t> readU16(const Bytes& bytes, std::uint64_t offset) {
    // Written as a subtraction so that an offset near the top of the range cannot wrap; an offset
    // equal to the size yields nothing.
    if (offset > bytes.size() || bytes.size() - offset < 2) return std::nullopt;
    return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

std::optional<std::uint32_t> readU32(const Bytes& bytes, std::uint64_t offset) {
    const auto low = readU16(bytes, offset);
    const auto high = readU16(bytes, offset + 2);
    if (!low || !high) return std::nullopt;
    return static_cast<std::uint32_t>(*low) | static_cast<std::uint32_t>(*high) << 16;
}

Result<PeImage> PeImage::parse(const Bytes& image) {
    if (image.size() < 2 || image[0] != 'M' || image[1] != 'Z') return Error{"not a PE file (no MZ signature)"};
    const auto peOffset = readU32(image, 0x3c);
    if (!peOffset || readU32(image, *peOffset) != kPeSignature) return Error{"not a PE file (no PE signature)"};

    // The COFF header follows the 4-byte signature; computed in 64 bits so that a large e_lfanew
    // cannot wrap.
    const std::uint64_t coff = std::uint64_t{*peOffset} + 4;
    const auto sectionCount = readU16(image, coff + 2);
    const auto optionalSize = readU16(image, coff + 16);
    const std::uint64_t optional = coff + kCoffHeaderSize;
    const auto magic = readU16(image, optional);
    if (!sectionCount || !optionalSize || !magic) return Error{"truncated PE headers"};

    // PE32 and PE32+ keep the directory count at different offsets; any other magic is refused.
    std::uint64_t directoryCountOffset = 0;
    if (*magic == kPe32Magic) {
        directoryCountOffset = kPe32DirectoryCountOffset;
    } else if (*magic == kPe32PlusMagic) {
        directoryCountOffset = kPe32PlusDirectoryCountOffset;
    } else {
        return Error{"unknown PE optional header kind"};
    }
    const auto directoryCount = readU32(image, optional + directoryCountOffset);
    if (!directoryCount) return Error{"truncated PE headers"};

    PeImage pe;
    pe.image_ = &image;
    // Only the entries that both the count and the optional header's size admit.
    const std::uint64_t firstEntry = directoryCountOffset + 4;
    // A huge count from a damaged file still ends early at the break below, because
    // SizeOfOptionalHeader is at most 65535.
    for (std::uint64_t index = 0; index < *directoryCount; ++index) {
        const std::uint64_t entry = firstEntry + index * kDirectoryEntrySize;
        if (entry + kDirectoryEntrySize > *optionalSize) break;
        const auto address = readU32(image, optional + entry);
        const auto size = readU32(image, optional + entry + 4);
        if (!address || !size) return Error{"truncated PE headers"};
        pe.directories_.push_back(DataDirectory{*address, *size});
    }

    // The section table starts after the optional header's declared size, not after the usual size
    // for its kind.
    const std::uint64_t sectionTable = optional + *optionalSize;
    for (std::uint64_t index = 0; index < *sectionCount; ++index) {
        const std::uint64_t header = sectionTable + index * kSectionHeaderSize;
        // Only VirtualAddress, SizeOfRawData and PointerToRawData are kept. They are not checked
        // against the file here; fileOffsetOf does that.
        const auto virtualAddress = readU32(image, header + 12);
        const auto rawSize = readU32(image, header + 16);
        const auto rawOffset = readU32(image, header + 20);
        if (!virtualAddress || !rawSize || !rawOffset) return Error{"truncated PE section table"};
        pe.sections_.push_back(Section{*virtualAddress, *rawSize, *rawOffset});
    }
    return pe;
}

std::optional<std::uint64_t> PeImage::fileOffsetOf(std::uint64_t rva, std::uint64_t size) const {
    for (const Section& section : sections_) {
        // Takes the first section whose raw data holds the whole range. For a section at RVA
        // 0x1000 with 0x200 raw bytes at file offset 0x400, rva 0x1010 and size 8 give 0x410. A
        // range that runs past rawSize is not found.
        if (rva < section.virtualAddress) continue;
        const std::uint64_t intoSection = rva - section.virtualAddress;
        if (intoSection >= section.rawSize || section.rawSize - intoSection < size) continue;
        const std::uint64_t offset = section.rawOffset + intoSection;
        // Once a section holds the range, a file too short for it ends the search with nothing
        // instead of trying later sections.
        if (offset > image_->size() || image_->size() - offset < size) return std::nullopt;
        return offset;
    }
    return std::nullopt;
}

DataDirectory PeImage::directory(std::uint32_t index) const {
    return index < directories_.size() ? directories_[index] : DataDirectory{0, 0};
}

}  // namespace mkinstaller
