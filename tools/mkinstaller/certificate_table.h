#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "file_io.h"
#include "result.h"

namespace mkinstaller {

struct FileRange {
    std::uint64_t offset;
    std::uint64_t size;
};

// Enough of a file's start for the PE headers, which hold the certificate
// table's entry.
inline constexpr std::size_t kPeHeadersReadSize = 64 * 1024;

// Where the certificate table (the Authenticode signatures) of the PE file
// starting with `fileStart` lies; nothing when the file is not signed.
// `fileStart` needs to hold the headers only.
Result<std::optional<FileRange>> findCertificateTable(const Bytes& fileStart);

}  // namespace mkinstaller
