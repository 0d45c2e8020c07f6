/*
 * Finds the payload header in an installer file and reads the archive start recorded in it.
 * ProbePayloadHeader measures the file, reads the flag field at each inner alignment boundary
 * through ReadField and tests it with FlagMatches; the first match has its next field read and
 * turned into a number by ParsePayloadNumber.
 */
#include "config/payload_probe.h"

#include <cstdlib>
#include <cstring>

#include "config/file_position.h"
#include "config/payload_header.h"

namespace {

// Reads one header field at `offset`; a short read leaves zeros.
void ReadField(std::FILE* file, std::int64_t offset, char (&field)[PayloadHeader::kFieldSize + 1]) {
    // Zeroing first, with the extra byte never read into, keeps the field NUL-terminated even
    // after a short or failed read.
    std::memset(field, 0, sizeof field);
    if (SeekTo(file, offset, SEEK_SET)) {
        std::fread(field, 1, PayloadHeader::kFieldSize, file);
    }
}

bool FlagMatches(const char* field, const std::string& flag) {
    // The flag must be shorter than the field so that a NUL can follow it: with flag "AB", a field
    // "AB" then NUL matches but "ABC" does not.
    return flag.size() < PayloadHeader::kFieldSize &&
           std::memcmp(field, flag.data(), flag.size()) == 0 && field[flag.size()] == '\0';
}

}  // namespace

std::int64_t ParsePayloadNumber(const char* field, std::size_t size) {
    char text[PayloadHeader::kFieldSize + 1] = {};
    std::memcpy(text, field, size < PayloadHeader::kFieldSize ? size : PayloadHeader::kFieldSize);
    return std::strtoll(text, nullptr, 10);
}

PayloadProbeResult ProbePayloadHeader(std::FILE* file, const std::string& flag) {
    PayloadProbeResult result;
    if (!SeekTo(file, 0, SEEK_END)) return result;
    const std::int64_t size = Tell(file);
    SeekTo(file, 0, SEEK_SET);
    if (size <= 0) return result;

    // With 1 MiB alignment, a 5.5 MiB file gives 5 boundaries and probes 1 to 4 MiB; a file under
    // 2 MiB is never probed.
    const std::int64_t boundaries = size / kPayloadAlignment;
    char field[PayloadHeader::kFieldSize + 1];
    for (std::int64_t k = 1; k < boundaries; ++k) {
        const std::int64_t offset = k * kPayloadAlignment;
        ReadField(file, offset, field);
        ++result.probes;
        if (FlagMatches(field, flag)) {
            result.headerOffset = offset;
            ReadField(file, offset + PayloadHeader::kFieldSize, field);
            result.archiveStart = ParsePayloadNumber(field, PayloadHeader::kFieldSize);
            break;
        }
    }
    return result;
}
