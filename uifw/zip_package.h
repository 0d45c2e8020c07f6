#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace uifw {

// A zip archive read in place from bytes that stay owned by the caller (the
// skin resource): nothing is copied or written to disk.
class CZipPackage {
public:
    // Indexes the central directory; false when the bytes are no zip archive.
    bool Attach(const void* data, std::size_t length);
    bool IsAttached() const { return data_ != nullptr; }
    const void* Data() const { return data_; }

    // Inflates one entry. Names compare with letter case ignored and with
    // "\" and "/" alike. False for a missing or damaged entry.
    bool ReadEntry(const std::string& name, std::vector<unsigned char>& contents) const;

private:
    struct Entry {
        std::string name;  // normalised: lower case, "/" separators
        std::size_t localHeaderOffset = 0;
        std::size_t compressedSize = 0;
        std::size_t uncompressedSize = 0;
        unsigned method = 0;
        bool encrypted = false;
        unsigned long crc32 = 0;
    };

    const unsigned char* data_ = nullptr;
    std::size_t length_ = 0;
    std::vector<Entry> entries_;
};

}  // namespace uifw
