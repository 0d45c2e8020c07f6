/*
 * Reads the same info.ini resource as the flag reader and also takes the uninstaller name,
 * checking that it joins to the install folder as one file name. A missing flag is an error; a
 * missing UninstallString is not.
 */
#include "stub_settings.h"

#include <cstdint>
#include <string_view>

#include "ini_value.h"
#include "pe_resources.h"

namespace mkinstaller {
namespace {

constexpr std::string_view kConfigurationType = "INI";
constexpr std::uint16_t kConfigurationId = 131;
constexpr std::uint16_t kChineseSimplified = 2052;

// A name the installer joins to its folder: one plain component.
bool isPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("\\/:") == std::string::npos;
}

}  // namespace

Result<StubSettings> readStubSettings(const Bytes& stubImage) {
    const Result<Bytes> configuration =
        readPeResource(stubImage, kConfigurationType, kConfigurationId, kChineseSimplified);
    if (!configuration.ok()) return Error{configuration.error()};

    const std::string_view text(reinterpret_cast<const char*>(configuration.value().data()),
                                configuration.value().size());
    std::optional<std::string> flag = findIniValue(text, "OFFSET_FLAG", "flag");
    if (!flag) return Error{"its info.ini has no [OFFSET_FLAG] entry 'flag'"};
    std::optional<std::string> uninstaller = findIniValue(text, "QUXLAN_INFO", "UninstallString");
    // With no entry, the empty name tells callers that no uninstaller is bundled.
    if (!uninstaller) return StubSettings{*flag, ""};
    if (!isPlainFileName(*uninstaller)) {
        return Error{"its info.ini's UninstallString '" + *uninstaller +
                     "' is not a file name in the install folder's root"};
    }
    return StubSettings{*flag, *uninstaller};
}

}  // namespace mkinstaller
