#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "file_io.h"
#include "result.h"

namespace mkinstaller {

// Little-endian fields of an untrusted image; nothing when out of bounds.
std::optional<std::uint16_t> readU16(const Bytes& bytes, std::uint64_t offset);
std::optional<std::uint32_t> readU32(const Bytes& bytes, std::uint64_t offset);

// Indexes into the optional header's data directory table.
inline constexpr std::uint32_t kResourceDirectory = 2;
// Its address is a file offset, not an RVA: the table is not mapped.
inline constexpr std::uint32_t kCertificateDirectory = 4;

struct DataDirectory {
    std::uint32_t address;
    std::uint32_t size;
};

// The headers of a PE image (or of a file starting with one), every
// structure bounds-checked. Refers to `image`, which must outlive it.
class PeImage {
public:
    static Result<PeImage> parse(const Bytes& image);

    // File offset of `size` bytes at `rva`, provided they are stored in the file.
    std::optional<std::uint64_t> fileOffsetOf(std::uint64_t rva, std::uint64_t size) const;

    // The entry at `index`; an all-zero entry when the table is shorter.
    DataDirectory directory(std::uint32_t index) const;

    const Bytes& bytes() const { return *image_; }

private:
    struct Section {
        std::uint32_t virtualAddress;
        std::uint32_t rawSize;
        std::uint32_t rawOffset;
    };

    const Bytes* image_ = nullptr;
    std::vector<Section> sections_;
    std::vector<DataDirectory> directories_;
};

}  // namespace mkinstaller
