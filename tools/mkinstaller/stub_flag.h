#pragma once

#include <string>

#include "file_io.h"
#include "result.h"

namespace mkinstaller {

// The payload flag that the stub's embedded configuration (info.ini, the
// "INI" resource 131) sets under [OFFSET_FLAG] as `flag`: the installer
// looks for exactly this text, so the header must carry it.
Result<std::string> readPayloadFlag(const Bytes& stubImage);

}  // namespace mkinstaller
