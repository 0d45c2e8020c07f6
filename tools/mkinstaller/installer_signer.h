#pragma once

#include <cstdint>
#include <string>

#include "certificate_table.h"
#include "options.h"
#include "result.h"

namespace mkinstaller {

// Refuses early, before the payload is packed, what signing would fail on
// later: an unreadable certificate or key, or no osslsigncode.
Status checkSigningInputs(const Options& options);

// Signs the installer at `unsignedPath` into the new file `signedPath` with
// osslsigncode and the certificate and key of `options`, and flushes it.
// Checks that the certificate table lies behind the first `payloadEnd`
// bytes (the stub and payload, which must stay where they are) and ends
// the file, and returns where it lies.
Result<FileRange> signInstaller(const Options& options, const std::string& unsignedPath,
                                const std::string& signedPath, std::uint64_t payloadEnd);

}  // namespace mkinstaller
