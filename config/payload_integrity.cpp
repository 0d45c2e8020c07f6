/*
 * Verifies the installer's appended payload. It locates the header, reads the checksum record in
 * the 64 bytes before it, checks that the covered range lies within the file, and recomputes the
 * CRC-32 over that range in 1 MiB reads. Each failure stage has its own result, which
 * PayloadIntegrityName turns into a short text.
 */
#include "config/payload_integrity.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "config/file_position.h"
#include "config/payload_checksum.h"
#include "config/payload_probe.h"

#ifdef _WIN32
#include <windows.h>

#include "config/ini_info_manager.h"
#endif

namespace {

// Large reads: the whole payload passes through once, sequentially.
constexpr std::size_t kReadBlock = 1 << 20;

}  // namespace

PayloadIntegrity CheckPayloadIntegrity(std::FILE* file, const std::string& flag) {
    const PayloadProbeResult probe = ProbePayloadHeader(file, flag);
    // A non-positive offset is treated as no header found.
    if (probe.headerOffset <= 0) return PayloadIntegrity::NoHeader;
    const std::int64_t recordOffset =
        probe.headerOffset - static_cast<std::int64_t>(kChecksumRecordSize);
    char record[kChecksumRecordSize] = {};
    PayloadChecksum checksum;
    if (!SeekTo(file, recordOffset, SEEK_SET) ||
        std::fread(record, 1, sizeof record, file) != sizeof record ||
        !ParseChecksumRecord(record, checksum) ||
        checksum.start != static_cast<std::uint64_t>(probe.headerOffset)) {
        return PayloadIntegrity::NoRecord;
    }
    if (!SeekTo(file, 0, SEEK_END)) return PayloadIntegrity::Unreadable;
    const std::int64_t size = Tell(file);
    // Compared as length against size minus start, so start + length cannot wrap: with start at 1
    // MiB and a 10 MiB file, up to 9 MiB may be covered.
    if (size < 0 || checksum.length > static_cast<std::uint64_t>(size) - checksum.start) {
        return PayloadIntegrity::Truncated;
    }
    if (!SeekTo(file, static_cast<std::int64_t>(checksum.start), SEEK_SET)) {
        return PayloadIntegrity::Unreadable;
    }
    std::vector<char> block(kReadBlock);
    std::uint32_t crc = 0;
    std::uint64_t left = checksum.length;
    while (left > 0) {
        // Bytes after start + length, such as anything appended later, are never read.
        const std::size_t wanted = left < kReadBlock ? static_cast<std::size_t>(left) : kReadBlock;
        if (std::fread(block.data(), 1, wanted, file) != wanted) {
            return PayloadIntegrity::Unreadable;
        }
        crc = ContinueCrc32(crc, block.data(), wanted);
        left -= wanted;
    }
    return crc == checksum.crc ? PayloadIntegrity::Intact : PayloadIntegrity::Altered;
}

#ifdef _WIN32
PayloadIntegrity CheckOwnPayloadIntegrity() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    // A length of MAX_PATH means the path was cut short.
    if (length == 0 || length >= MAX_PATH) return PayloadIntegrity::Unreadable;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(_wfopen(path, L"rb"), &std::fclose);
    if (!file) return PayloadIntegrity::Unreadable;
    // The stream's own buffer would only add a copy to the large reads.
    std::setvbuf(file.get(), nullptr, _IONBF, 0);
    // The flag comes from the OFFSET_FLAG section; without that section the search gets an empty
    // flag.
    return CheckPayloadIntegrity(file.get(), FindSectionValue("OFFSET_FLAG", "flag"));
}
#endif

const char* PayloadIntegrityName(PayloadIntegrity integrity) {
    switch (integrity) {
        case PayloadIntegrity::Intact: return "intact";
        case PayloadIntegrity::NoHeader: return "no payload header";
        case PayloadIntegrity::NoRecord: return "no checksum record";
        case PayloadIntegrity::Truncated: return "truncated";
        case PayloadIntegrity::Altered: return "checksum mismatch";
        case PayloadIntegrity::Unreadable: return "unreadable";
    }
    // Reached only by a value outside the named enumerators.
    return "unknown";
}
