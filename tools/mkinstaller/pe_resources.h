#pragma once

#include <cstdint>
#include <string_view>

#include "file_io.h"
#include "result.h"

namespace mkinstaller {

// Copies the data of the resource of the named type `typeName` (as stored by
// resource compilers: upper-case ASCII) and numeric `id` out of a PE image.
// Takes the `preferredLanguage` version when there is one, else the first
// listed, as the Windows loader's last fallback does. The image is untrusted:
// every structure is bounds-checked.
Result<Bytes> readPeResource(const Bytes& image, std::string_view typeName, std::uint16_t id,
                             std::uint16_t preferredLanguage);

}  // namespace mkinstaller
