#pragma once

#include <string>

#include "file_io.h"
#include "payload_layout.h"
#include "result.h"

namespace mkinstaller {

// Creates `installerPath` (which must not exist yet) holding the stub image,
// zero filler up to the header, the header, the archive read from
// `archivePath`, and zero padding as the layout requires; flushed to disk.
Result<PayloadLayout> writeInstaller(const std::string& installerPath, const Bytes& stubImage,
                                     const PayloadHeader& header, const std::string& archivePath);

}  // namespace mkinstaller
