// The input is the configured flag up to the first line feed, then the blocks
// that stand at the whole mebibytes of an installer file: the first 100
// bytes at 1 MiB, the next 100 at 2 MiB, and so on, zeros between them. The
// file ends right after the last block, so that block lies at the last whole
// mebibyte, which is never probed. The probe reads the file through a stream
// that serves those bytes, and its result is checked against the header rules
// applied to the blocks directly.

#include <stdio.h>  // fopencookie

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "config/payload_header.h"
#include "config/payload_probe.h"

namespace {

constexpr std::size_t kBlockSize = sizeof(PayloadHeader);

struct InstallerFile {
    const std::uint8_t* blocks = nullptr;
    std::size_t blocksSize = 0;
    std::int64_t size = 0;
    std::int64_t position = 0;

    std::uint8_t ByteAt(std::int64_t offset) const {
        const std::int64_t block = offset / kPayloadAlignment - 1;
        const std::int64_t within = offset % kPayloadAlignment;
        if (block < 0 || within >= static_cast<std::int64_t>(kBlockSize)) return 0;
        const std::int64_t at = block * static_cast<std::int64_t>(kBlockSize) + within;
        return at < static_cast<std::int64_t>(blocksSize) ? blocks[at] : 0;
    }
};

ssize_t ReadInstaller(void* cookie, char* buffer, std::size_t size) {
    auto* file = static_cast<InstallerFile*>(cookie);
    const std::int64_t left = std::max<std::int64_t>(0, file->size - file->position);
    const std::size_t count = static_cast<std::size_t>(std::min<std::int64_t>(left, size));
    for (std::size_t i = 0; i < count; ++i) {
        buffer[i] = static_cast<char>(file->ByteAt(file->position + static_cast<std::int64_t>(i)));
    }
    file->position += count;
    return static_cast<ssize_t>(count);
}

int SeekInstaller(void* cookie, off64_t* offset, int origin) {
    auto* file = static_cast<InstallerFile*>(cookie);
    std::int64_t target = *offset;
    if (origin == SEEK_CUR) target += file->position;
    if (origin == SEEK_END) target += file->size;
    if (target < 0) return -1;
    file->position = target;
    *offset = target;
    return 0;
}

// The header rules on the blocks themselves: the first probed block whose
// flag field holds exactly the flag gives its number field's value.
std::int64_t ExpectedArchiveStart(const InstallerFile& file, const std::string& flag) {
    const std::int64_t boundaries = file.size / kPayloadAlignment;
    for (std::int64_t k = 1; k < boundaries; ++k) {
        char header[kBlockSize + 1] = {};
        for (std::size_t i = 0; i < kBlockSize; ++i) {
            const std::int64_t offset = k * kPayloadAlignment + static_cast<std::int64_t>(i);
            if (offset < file.size) header[i] = static_cast<char>(file.ByteAt(offset));
        }
        const std::size_t flagLength = flag.size();
        if (flagLength < PayloadHeader::kFieldSize &&
            std::memcmp(header, flag.data(), flagLength) == 0 && header[flagLength] == '\0') {
            return ParsePayloadNumber(header + PayloadHeader::kFieldSize,
                                      PayloadHeader::kFieldSize);
        }
    }
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto* const text = reinterpret_cast<const char*>(data);
    const auto* const lineEnd = static_cast<const char*>(std::memchr(text, '\n', size));
    if (lineEnd == nullptr) return 0;
    const std::string flag(text, lineEnd);

    InstallerFile file;
    file.blocks = data + (lineEnd - text) + 1;
    file.blocksSize = size - static_cast<std::size_t>(file.blocks - data);
    if (file.blocksSize > 0) {
        const std::size_t lastBlock = (file.blocksSize - 1) / kBlockSize;
        file.size = static_cast<std::int64_t>(lastBlock + 1) * kPayloadAlignment +
                    static_cast<std::int64_t>(file.blocksSize - lastBlock * kBlockSize);
    }

    const cookie_io_functions_t io = {ReadInstaller, nullptr, SeekInstaller, nullptr};
    FILE* stream = fopencookie(&file, "rb", io);
    if (stream == nullptr) return 0;
    // Unbuffered, so each probe reads only its field and not a buffer's worth.
    setvbuf(stream, nullptr, _IONBF, 0);
    const PayloadProbeResult result = ProbePayloadHeader(stream, flag);
    std::fclose(stream);

    if (result.archiveStart != ExpectedArchiveStart(file, flag)) std::abort();
    if (result.probes > std::max<std::int64_t>(0, file.size / kPayloadAlignment - 1)) std::abort();
    return 0;
}
