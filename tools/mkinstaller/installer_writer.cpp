#include "installer_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "unique_fd.h"

namespace mkinstaller {

Result<PayloadLayout> writeInstaller(const std::string& installerPath, const Bytes& stubImage,
                                     const PayloadHeader& header, const std::string& archivePath) {
    UniqueFd archive(::open(archivePath.c_str(), O_RDONLY | O_CLOEXEC));
    if (!archive.valid()) return systemError("cannot open the archive '" + archivePath + "'", errno);
    struct stat archiveInfo {};
    if (::fstat(archive.get(), &archiveInfo) != 0) {
        return systemError("cannot inspect the archive '" + archivePath + "'", errno);
    }
    const Result<PayloadLayout> planned =
        planPayload(stubImage.size(), static_cast<std::uint64_t>(archiveInfo.st_size));
    if (!planned.ok()) return planned;
    const PayloadLayout& layout = planned.value();

    UniqueFd installer(::open(installerPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (!installer.valid()) return systemError("cannot create '" + installerPath + "'", errno);

    const int fd = installer.get();
    Status written = writeAll(fd, stubImage.data(), stubImage.size(), installerPath);
    if (written.ok()) written = writeZeros(fd, layout.headerOffset - layout.imageSize, installerPath);
    if (written.ok()) written = writeAll(fd, header.data(), header.size(), installerPath);
    if (written.ok()) written = copyRemaining(archive.get(), archivePath, fd, installerPath);
    if (written.ok()) {
        written = writeZeros(fd, layout.totalSize - (layout.archiveOffset + layout.archiveSize), installerPath);
    }
    if (!written.ok()) return Error{written.error()};

    if (::fsync(fd) != 0 || installer.close() != 0) {
        return systemError("cannot write '" + installerPath + "'", errno);
    }
    return layout;
}

}  // namespace mkinstaller
