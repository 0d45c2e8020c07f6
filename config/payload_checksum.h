#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Plain C++ (no Windows calls): the packager on the build machine writes the
// record, the installer reads it from its own, untrusted file.
//
// The checksum record stands in the filler right before the payload header,
// where the header search never reads: the header is only looked for at
// whole mebibytes, and the archive search finds no 7z signature in text.
// It holds the CRC-32 (zlib's) of the bytes from the header to the end of
// the unsigned installer, so a signature appended later stays outside.

constexpr std::size_t kChecksumRecordSize = 64;

struct PayloadChecksum {
    std::uint64_t start = 0;   // file offset of the first covered byte: the header
    std::uint64_t length = 0;  // covered bytes
    std::uint32_t crc = 0;
};

// The record: "QXCRC32 ", start and length in 12 decimal digits, the CRC in
// 8 hexadecimal digits, blank-separated, NUL-padded to kChecksumRecordSize.
std::string FormatChecksumRecord(const PayloadChecksum& checksum);

// False unless `bytes` (kChecksumRecordSize of them) is such a record.
bool ParseChecksumRecord(const char* bytes, PayloadChecksum& checksum);

// The CRC-32 continued over `size` more bytes; start with 0.
std::uint32_t ContinueCrc32(std::uint32_t crc, const void* data, std::size_t size);
