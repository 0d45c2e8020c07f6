#pragma once

#include <cstddef>
#include <cstdint>

// The 100-byte header that stands at a whole mebibyte of the installer file,
// right before the appended 7z archive.
struct PayloadHeader {
    static constexpr std::size_t kFieldSize = 50;

    char flag[kFieldSize];    // NUL-terminated flag text, the rest NUL
    char number[kFieldSize];  // decimal digits of archiveStart, NUL-padded
};
static_assert(sizeof(PayloadHeader) == 100, "the header is 100 bytes on disk");

// Headers stand only at multiples of this.
constexpr std::int64_t kPayloadAlignment = 1 << 20;
