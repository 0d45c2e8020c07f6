/*
 * Reads entries from a zip archive held in memory, without copying it. Attach finds the
 * end-of-central-directory record and checks that the directory lies before it. It then records
 * each directory entry's name, method, sizes, CRC and local header offset, keeping the byte
 * pointer only when every entry parses. ReadEntry looks a name up, follows the offset to the local
 * header to find where the data starts, copies stored data or inflates deflated data, and accepts
 * the result only when its CRC-32 matches the directory. Offsets and lengths read from the archive
 * are range-checked with Inside before they are used.
 */
#include "uifw/zip_package.h"

#include <zlib.h>

#include <cstdint>

namespace uifw {

namespace {

// Little-endian signatures of the three record kinds read here; the fixed offsets used below
// follow the layouts of these records.
constexpr std::uint32_t kEndRecordSignature = 0x06054b50;
constexpr std::uint32_t kDirectoryEntrySignature = 0x02014b50;
constexpr std::uint32_t kLocalHeaderSignature = 0x04034b50;
constexpr std::size_t kEndRecordSize = 22;
constexpr std::size_t kDirectoryEntrySize = 46;
constexpr std::size_t kLocalHeaderSize = 30;
constexpr std::size_t kLongestComment = 0xFFFF;
constexpr unsigned kStored = 0;
constexpr unsigned kDeflated = 8;
// Bit 0 of an entry's general-purpose flags.
constexpr unsigned kEncryptedFlag = 1;
// Deflate cannot shrink data by more than about 1032 to 1; a size claiming
// more comes from a damaged directory and must not drive an allocation.
constexpr std::uint64_t kLargestDeflateRatio = 1032;
// No skin file comes near this; it keeps size arithmetic far from overflow.
constexpr std::uint64_t kLargestEntry = 256u << 20;

std::uint16_t Read16(const unsigned char* p) {
    // Zip integers are little-endian; the bytes are assembled one by one, so neither alignment nor
    // host byte order matters.
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t Read32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// True when [offset, offset + size) lies inside `length` bytes.
bool Inside(std::uint64_t offset, std::uint64_t size, std::uint64_t length) {
    // Offset is checked first, and size is compared with length - offset, so offset + size is
    // never formed and cannot overflow. For example, offset 10, size 5 and length 14 fail because
    // 5 > 4.
    return offset <= length && size <= length - offset;
}

std::string NormaliseName(const std::string& name) {
    // Only ASCII letters are lowered; bytes of other encodings pass unchanged.
    std::string normal(name);
    for (char& c : normal) {
        if (c == '\\') {
            c = '/';
        } else if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return normal;
}

// Offset of the end-of-central-directory record, searched backwards over the
// longest possible archive comment; false when there is none.
bool FindEndRecord(const unsigned char* data, std::size_t length, std::size_t& offset) {
    if (length < kEndRecordSize) return false;
    const std::size_t last = length - kEndRecordSize;
    // The record is 22 bytes followed by a comment of at most 65535, so it must start within that
    // distance of the last possible start.
    const std::size_t first = last > kLongestComment ? last - kLongestComment : 0;
    // Scans backwards, so the record nearest the end wins. The post-decrement in the test lets the
    // loop reach first, even 0, without unsigned wraparound.
    for (std::size_t at = last + 1; at-- > first;) {
        if (Read32(data + at) != kEndRecordSignature) continue;
        const std::size_t commentLength = Read16(data + at + 20);
        // A signature is taken only if its comment fits in the bytes after the record; for
        // example, at = length - 30 allows a comment of at most 8 bytes.
        if (commentLength <= length - at - kEndRecordSize) {
            offset = at;
            return true;
        }
    }
    return false;
}

// Inflates a raw deflate stream that must produce exactly `expectedSize`
// bytes. The output grows with what the stream really yields, so a damaged
// size cannot force a large allocation up front.
bool Inflate(const unsigned char* input, std::size_t inputSize, std::size_t expectedSize,
             std::vector<unsigned char>& output) {
    constexpr std::size_t kStep = 64 * 1024;
    z_stream stream{};
    // Negative window bits select raw deflate with no zlib header, which is how zip stores data.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return false;
    stream.next_in = const_cast<Bytef*>(input);
    stream.avail_in = static_cast<uInt>(inputSize);
    output.clear();
    int status = Z_OK;
    while (status == Z_OK) {
        // One byte beyond the expected size lets an overlong stream show itself.
        const std::size_t produced = output.size();
        // room falls to zero once expectedSize + 1 bytes exist, which ends the loop; the final
        // size check then fails.
        const std::size_t room = expectedSize + 1 - produced;
        if (room == 0) break;
        output.resize(produced + (room < kStep ? room : kStep));
        stream.next_out = output.data() + produced;
        stream.avail_out = static_cast<uInt>(output.size() - produced);
        status = inflate(&stream, Z_NO_FLUSH);
        // Trims the unused tail, so output.size() is always what the stream has produced so far.
        output.resize(output.size() - stream.avail_out);
    }
    inflateEnd(&stream);
    // The stream must end and produce exactly expectedSize bytes; a short stream, or one that
    // yielded the extra byte, fails.
    return status == Z_STREAM_END && output.size() == expectedSize;
}

}  // namespace

bool CZipPackage::Attach(const void* data, std::size_t length) {
    // Cleared first, so a failed Attach leaves the package detached rather than still holding the
    // previous archive.
    data_ = nullptr;
    length_ = 0;
    entries_.clear();
    if (data == nullptr) return false;
    const auto* const bytes = static_cast<const unsigned char*>(data);

    std::size_t endRecord = 0;
    if (!FindEndRecord(bytes, length, endRecord)) return false;
    // Offsets 10, 12 and 16 of the end record hold the total entry count, the directory size and
    // the directory offset.
    const std::size_t entryCount = Read16(bytes + endRecord + 10);
    const std::uint32_t directorySize = Read32(bytes + endRecord + 12);
    const std::uint32_t directoryOffset = Read32(bytes + endRecord + 16);
    if (!Inside(directoryOffset, directorySize, endRecord)) return false;

    std::vector<Entry> entries;
    std::size_t at = directoryOffset;
    // Cannot overflow: Inside has already shown that offset + size <= endRecord.
    const std::size_t directoryEnd = static_cast<std::size_t>(directoryOffset) + directorySize;
    for (std::size_t i = 0; i < entryCount; ++i) {
        // The fixed 46 bytes are checked first, so the three length fields can be read; then the
        // whole record is checked.
        if (!Inside(at, kDirectoryEntrySize, directoryEnd)) return false;
        const unsigned char* const header = bytes + at;
        if (Read32(header) != kDirectoryEntrySignature) return false;
        const std::size_t nameLength = Read16(header + 28);
        const std::size_t extraLength = Read16(header + 30);
        const std::size_t commentLength = Read16(header + 32);
        const std::size_t recordSize = kDirectoryEntrySize + nameLength + extraLength + commentLength;
        if (!Inside(at, recordSize, directoryEnd)) return false;

        Entry entry;
        const char* const name = reinterpret_cast<const char*>(header + kDirectoryEntrySize);
        entry.name = NormaliseName(std::string(name, nameLength));
        entry.encrypted = (Read16(header + 8) & kEncryptedFlag) != 0;
        entry.method = Read16(header + 10);
        entry.crc32 = Read32(header + 16);
        entry.compressedSize = Read32(header + 20);
        entry.uncompressedSize = Read32(header + 24);
        entry.localHeaderOffset = Read32(header + 42);
        entries.push_back(std::move(entry));
        at += recordSize;
    }

    // The bytes are only referenced, so the caller must keep them alive for as long as entries are
    // read.
    data_ = bytes;
    length_ = length;
    entries_.swap(entries);
    return true;
}

bool CZipPackage::ReadEntry(const std::string& name, std::vector<unsigned char>& contents) const {
    contents.clear();
    if (data_ == nullptr) return false;
    const std::string wanted = NormaliseName(name);
    const Entry* entry = nullptr;
    // Linear search; when names repeat, the first directory entry wins.
    for (const Entry& candidate : entries_) {
        if (candidate.name == wanted) {
            entry = &candidate;
            break;
        }
    }
    if (entry == nullptr || entry->encrypted) return false;

    // The data begins after the local header's own name and extra fields (lengths at offsets 26
    // and 28). These lengths can differ from the directory's, so they are read here, and the sum
    // is formed in 64 bits.
    if (!Inside(entry->localHeaderOffset, kLocalHeaderSize, length_)) return false;
    const unsigned char* const header = data_ + entry->localHeaderOffset;
    if (Read32(header) != kLocalHeaderSignature) return false;
    const std::uint64_t dataOffset = static_cast<std::uint64_t>(entry->localHeaderOffset) +
                                     kLocalHeaderSize + Read16(header + 26) + Read16(header + 28);
    if (!Inside(dataOffset, entry->compressedSize, length_)) return false;
    const unsigned char* const packed = data_ + dataOffset;

    std::vector<unsigned char> unpacked;
    if (entry->method == kStored) {
        // Stored data is taken as is, so the two sizes must agree.
        if (entry->compressedSize != entry->uncompressedSize) return false;
        unpacked.assign(packed, packed + entry->compressedSize);
    } else if (entry->method == kDeflated) {
        // For example, 1000 compressed bytes allow at most 1,033,024 unpacked; the 1024 added lets
        // very small entries through.
        const std::uint64_t largest =
            static_cast<std::uint64_t>(entry->compressedSize) * kLargestDeflateRatio + 1024;
        if (entry->uncompressedSize > largest || entry->uncompressedSize > kLargestEntry) return false;
        if (!Inflate(packed, entry->compressedSize, entry->uncompressedSize, unpacked)) return false;
    } else {
        return false;
    }

    // crc32(0, Z_NULL, 0) gives zlib's starting CRC value; the sum covers the unpacked bytes.
    const uLong sum = crc32(crc32(0L, Z_NULL, 0), unpacked.data(), static_cast<uInt>(unpacked.size()));
    if (sum != entry->crc32) return false;
    // contents changes only on success; since it was cleared at the start, any failure leaves it
    // empty.
    contents.swap(unpacked);
    return true;
}

}  // namespace uifw
