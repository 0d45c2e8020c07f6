#pragma once

#include <string>

#include "file_io.h"
#include "result.h"

namespace mkinstaller {

// What the packager takes from the stub's embedded configuration (info.ini,
// the "INI" resource 131).
struct StubSettings {
    // [OFFSET_FLAG] flag: the installer looks for exactly this text, so the
    // header must carry it.
    std::string payloadFlag;
    // [QUXLAN_INFO] UninstallString: the file in the install folder that the
    // uninstall entry names, so the bundled uninstaller takes this name.
    // Empty when the configuration registers none: then none is bundled.
    std::string uninstallerName;
};

Result<StubSettings> readStubSettings(const Bytes& stubImage);

}  // namespace mkinstaller
