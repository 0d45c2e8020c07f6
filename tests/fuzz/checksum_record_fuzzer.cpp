// The input is the 64 bytes that stand before a payload header (shorter
// input is NUL-padded, longer cut). Whatever the parser accepts must be the
// one canonical text of what it read: formatting it again gives the input.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "config/payload_checksum.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    char record[kChecksumRecordSize] = {};
    std::memcpy(record, data, size < sizeof record ? size : sizeof record);
    PayloadChecksum checksum;
    if (!ParseChecksumRecord(record, checksum)) return 0;
    if (FormatChecksumRecord(checksum) != std::string(record, sizeof record)) std::abort();
    return 0;
}
