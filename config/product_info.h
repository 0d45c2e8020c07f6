#pragma once

#include <string>

// Product values that the page host copies out of the configuration once.
struct ProductInfo {
    std::string uninstallKeyName;      // RegeditKeyName
    std::string productExeName;        // DisplayIcon
    std::string displayName;           // DisplayName
    std::string uninstallerName;       // UninstallString
    std::string packageVMwareVersion;  // VMWARE_INS_PACKAGE_VERSION/Version
};
