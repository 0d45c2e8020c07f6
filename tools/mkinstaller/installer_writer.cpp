/*
 * Assembles the unsigned installer in one pass and then writes a checksum into it. writeInstaller
 * gets the layout from planPayload using the stub and archive sizes. It then writes the stub, zero
 * filler, the header, the archive and zero padding in that order. writeChecksumRecord then reads
 * back everything from the header offset to the end, computes a CRC-32, and overwrites the end of
 * the filler with the formatted record. The descriptor is opened read-write for that read-back,
 * and it is synced and closed only after the record is in place.
 */
#include "installer_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "config/payload_checksum.h"

#include "unique_fd.h"

namespace mkinstaller {
namespace {

// Reads the written payload back, from the header to the end, and writes
// the checksum record into the filler right before the header.
Status writeChecksumRecord(int fd, const PayloadLayout& layout, const std::string& path) {
    PayloadChecksum checksum;
    // The checksum covers header, archive and padding: with the header at 4096 and a total of
    // 10000, the length is 5904.
    checksum.start = layout.headerOffset;
    checksum.length = layout.totalSize - layout.headerOffset;
    std::vector<char> block(1 << 20);
    std::uint64_t offset = checksum.start;
    while (offset < layout.totalSize) {
        // pread takes explicit offsets, so the descriptor's position after the writes does not
        // matter.
        const ssize_t got = ::pread(fd, block.data(), block.size(), static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) continue;
        // A zero-byte read before totalSize means the file is shorter than planned, and it is
        // reported as EIO.
        if (got <= 0) return systemError("cannot read back '" + path + "'", got < 0 ? errno : EIO);
        // Trims the final block so no bytes past totalSize enter the CRC.
        const std::uint64_t used = std::min<std::uint64_t>(static_cast<std::uint64_t>(got), layout.totalSize - offset);
        checksum.crc = ContinueCrc32(checksum.crc, block.data(), static_cast<std::size_t>(used));
        offset += used;
    }
    const std::string record = FormatChecksumRecord(checksum);
    // The record ends exactly at headerOffset, outside the range it checksums, so writing it does
    // not change the CRC it holds.
    const off_t recordOffset = static_cast<off_t>(layout.headerOffset - record.size());
    if (::pwrite(fd, record.data(), record.size(), recordOffset) != static_cast<ssize_t>(record.size())) {
        return systemError("cannot write the checksum into '" + path + "'", errno);
    }
    return Done{};
}

}  // namespace

Result<PayloadLayout> writeInstaller(const std::string& installerPath, const Bytes& stubImage,
                                     const PayloadHeader& header, const std::string& archivePath) {
    UniqueFd archive(::open(archivePath.c_str(), O_RDONLY | O_CLOEXEC));
    if (!archive.valid()) return systemError("cannot open the archive '" + archivePath + "'", errno);
    struct stat archiveInfo {};
    if (::fstat(archive.get(), &archiveInfo) != 0) {
        return systemError("cannot inspect the archive '" + archivePath + "'", errno);
    }
    // The layout depends only on the two sizes and is fixed before the installer file is created.
    const Result<PayloadLayout> planned =
        planPayload(stubImage.size(), static_cast<std::uint64_t>(archiveInfo.st_size));
    if (!planned.ok()) return planned;
    const PayloadLayout& layout = planned.value();

    // O_EXCL makes creation fail if anything already exists at the path.
    UniqueFd installer(::open(installerPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (!installer.valid()) return systemError("cannot create '" + installerPath + "'", errno);

    const int fd = installer.get();
    Status written = writeAll(fd, stubImage.data(), stubImage.size(), installerPath);
    // Filler from the end of the stub up to the header, headerOffset minus imageSize bytes.
    if (written.ok()) written = writeZeros(fd, layout.headerOffset - layout.imageSize, installerPath);
    if (written.ok()) written = writeAll(fd, header.data(), header.size(), installerPath);
    // The archive descriptor was only opened and inspected, so copyRemaining reads it from the
    // start.
    if (written.ok()) written = copyRemaining(archive.get(), archivePath, fd, installerPath);
    if (written.ok()) {
        // Tail padding from the end of the archive to totalSize; it is zero bytes when the archive
        // already ends the file.
        written = writeZeros(fd, layout.totalSize - (layout.archiveOffset + layout.archiveSize), installerPath);
    }
    if (written.ok()) written = writeChecksumRecord(fd, layout, installerPath);
    if (!written.ok()) return Error{written.error()};

    // A failing fsync or close fails the whole write, and no layout is returned.
    if (::fsync(fd) != 0 || installer.close() != 0) {
        return systemError("cannot write '" + installerPath + "'", errno);
    }
    return layout;
}

}  // namespace mkinstaller
