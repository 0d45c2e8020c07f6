/*
 * Reads the certificate directory entry from the PE headers and reports it as an offset and size,
 * or nothing when its size is zero.
 */
#include "certificate_table.h"

#include "pe_image.h"

namespace mkinstaller {

Result<std::optional<FileRange>> findCertificateTable(const Bytes& fileStart) {
    const Result<PeImage> pe = PeImage::parse(fileStart);
    if (!pe.ok()) return Error{pe.error()};
    const DataDirectory table = pe.value().directory(kCertificateDirectory);
    if (table.size == 0) return std::optional<FileRange>{};
    return std::optional<FileRange>{FileRange{table.address, table.size}};
}

}  // namespace mkinstaller
