#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// Plain C++ (no Windows calls): reads untrusted bytes, so it also builds for
// the host where it can be fuzzed.

struct PayloadProbeResult {
    std::int64_t archiveStart = 0;  // 0 when no header was found
    int probes = 0;                 // how many mebibyte boundaries were read
    std::int64_t headerOffset = 0;  // where the matching header stands; 0 when none
};

// Probes the open file at every whole mebibyte k with 0 < k < size / 1 MiB
// (never offset 0 nor the last whole mebibyte) for a header whose flag field
// holds exactly `flag`; the first match gives the number in its number field.
PayloadProbeResult ProbePayloadHeader(std::FILE* file, const std::string& flag);

// Reads a header's number field as a signed 64-bit decimal: leading blanks
// skipped, optional sign, digits up to the first non-digit, saturating at
// the 64-bit limits; no digits give 0.
std::int64_t ParsePayloadNumber(const char* field, std::size_t size);
