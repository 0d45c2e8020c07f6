/*
 * Helpers for reading and writing files on raw descriptors. Each one retries calls interrupted by
 * EINTR and turns errno into an error that names the path. readWholeFile is readFileStart with no
 * limit. writeZeros and copyRemaining loop over writeAll, which continues after short writes.
 */
#include "file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>

#include "unique_fd.h"

namespace mkinstaller {
namespace {

// 1 MiB; the buffer size used by writeZeros and copyRemaining.
constexpr std::size_t kChunkSize = 1 << 20;

}  // namespace

Result<Bytes> readWholeFile(const std::string& path) {
    return readFileStart(path, std::numeric_limits<std::size_t>::max());
}

Result<Bytes> readFileStart(const std::string& path, std::size_t limit) {
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) return systemError("cannot open '" + path + "'", errno);

    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return systemError("cannot inspect '" + path + "'", errno);
    // Folders, devices and pipes are rejected, so st_size is a real length for the reservation
    // below.
    if (!S_ISREG(info.st_mode)) return Error{"'" + path + "' is not a regular file"};

    Bytes content;
    // Reserves no more than the limit: with a 64 KiB limit and a 10 MB file, only 65536 bytes are
    // reserved.
    content.reserve(std::min(static_cast<std::size_t>(info.st_size), limit));
    unsigned char chunk[64 * 1024];
    while (content.size() < limit) {
        // Each read asks for no more than what is left under the limit, so content never grows
        // past it. A limit of 0 skips the loop and returns empty content after the open and type
        // checks.
        const ssize_t got = ::read(fd.get(), chunk, std::min(sizeof chunk, limit - content.size()));
        if (got < 0) {
            if (errno == EINTR) continue;
            return systemError("cannot read '" + path + "'", errno);
        }
        // End of file ends the loop for a file shorter than the limit.
        if (got == 0) break;
        content.insert(content.end(), chunk, chunk + got);
    }
    return content;
}

Status syncFile(const std::string& path) {
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) return systemError("cannot open '" + path + "'", errno);
    // The read-only descriptor serves only to flush data that was written through a different
    // descriptor.
    if (::fsync(fd.get()) != 0) return systemError("cannot write '" + path + "'", errno);
    return Done{};
}

Status writeAll(int fd, const void* data, std::size_t size, const std::string& path) {
    const auto* next = static_cast<const unsigned char*>(data);
    while (size > 0) {
        const ssize_t written = ::write(fd, next, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return systemError("cannot write '" + path + "'", errno);
        }
        next += written;
        // After a short write, the next write starts where this one stopped.
        size -= static_cast<std::size_t>(written);
    }
    return Done{};
}

Status writeZeros(int fd, std::uint64_t count, const std::string& path) {
    // The buffer is the smaller of count and 1 MiB: 300 bytes of filler uses a 300-byte buffer,
    // while 5 MiB uses five 1 MiB writes.
    const std::vector<unsigned char> zeros(static_cast<std::size_t>(std::min<std::uint64_t>(count, kChunkSize)));
    while (count > 0) {
        const std::size_t now = static_cast<std::size_t>(std::min<std::uint64_t>(count, zeros.size()));
        Status written = writeAll(fd, zeros.data(), now, path);
        if (!written.ok()) return written;
        count -= now;
    }
    return Done{};
}

// Copies from the source descriptor's current position up to its end.
Status copyRemaining(int from, const std::string& fromPath, int to, const std::string& toPath) {
    std::vector<unsigned char> buffer(kChunkSize);
    for (;;) {
        const ssize_t got = ::read(from, buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR) continue;
            return systemError("cannot read '" + fromPath + "'", errno);
        }
        if (got == 0) return Done{};
        Status written = writeAll(to, buffer.data(), static_cast<std::size_t>(got), toPath);
        if (!written.ok()) return written;
    }
}

}  // namespace mkinstaller
