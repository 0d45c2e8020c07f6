/*
 * Writes and reads the fixed-size text record that carries the payload's start, length and CRC,
 * and continues zlib's CRC-32 over data of any size. Parsing checks the tag, separators and
 * padding before converting any digit, and writes its result only on success.
 */
#include "config/payload_checksum.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr char kRecordTag[] = "QXCRC32 ";
constexpr std::size_t kTagSize = sizeof kRecordTag - 1;
constexpr std::size_t kNumberDigits = 12;
constexpr std::size_t kCrcDigits = 8;
// 8 + 12 + 1 + 12 + 1 + 8 = 42 characters of text, leaving 22 bytes of NUL padding.
constexpr std::size_t kTextSize = kTagSize + kNumberDigits + 1 + kNumberDigits + 1 + kCrcDigits;
static_assert(kTextSize < kChecksumRecordSize, "the record text and at least one NUL fit");

// Exactly `digits` characters of the given base, nothing else.
bool ReadDigits(const char* text, std::size_t digits, int base, std::uint64_t& value) {
    value = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        const char c = text[i];
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        // Only upper-case hex is accepted, matching the %08X the formatter writes.
        if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) return false;
        // At most 12 decimal or 8 hex digits, so the value cannot overflow 64 bits.
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    }
    return true;
}

}  // namespace

std::string FormatChecksumRecord(const PayloadChecksum& checksum) {
    char text[kChecksumRecordSize] = {};
    std::snprintf(text, sizeof text, "%s%012llu %012llu %08X", kRecordTag,
                  static_cast<unsigned long long>(checksum.start),
                  static_cast<unsigned long long>(checksum.length),
                  static_cast<unsigned int>(checksum.crc));
    // All 64 bytes are returned, padding included, since the array was zero-filled.
    return std::string(text, sizeof text);
}

bool ParseChecksumRecord(const char* bytes, PayloadChecksum& checksum) {
    if (std::memcmp(bytes, kRecordTag, kTagSize) != 0) return false;
    const char* start = bytes + kTagSize;
    const char* length = start + kNumberDigits + 1;
    const char* crc = length + kNumberDigits + 1;
    if (start[kNumberDigits] != ' ' || length[kNumberDigits] != ' ') return false;
    // The padding, from snprintf's terminator on, must be all NUL.
    for (std::size_t i = kTextSize; i < kChecksumRecordSize; ++i) {
        if (bytes[i] != '\0') return false;
    }
    std::uint64_t crcValue = 0;
    PayloadChecksum read;
    if (!ReadDigits(start, kNumberDigits, 10, read.start) ||
        !ReadDigits(length, kNumberDigits, 10, read.length) ||
        !ReadDigits(crc, kCrcDigits, 16, crcValue)) {
        return false;
    }
    // 8 hex digits fit in 32 bits, so the cast loses nothing.
    read.crc = static_cast<std::uint32_t>(crcValue);
    checksum = read;
    return true;
}

std::uint32_t ContinueCrc32(std::uint32_t crc, const void* data, std::size_t size) {
    const Bytef* bytes = static_cast<const Bytef*>(data);
    // zlib takes at most a uInt at a time.
    while (size > 0) {
        // Chunks of 1 GiB fit an unsigned int whatever the width of size_t.
        const uInt chunk = size > 0x40000000u ? 0x40000000u : static_cast<uInt>(size);
        crc = static_cast<std::uint32_t>(::crc32(crc, bytes, chunk));
        bytes += chunk;
        size -= chunk;
    }
    return crc;
}
