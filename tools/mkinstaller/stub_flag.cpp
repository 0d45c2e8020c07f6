/*
 * Gets the payload flag from a stub executable. It reads the "INI" resource 131 in the given
 * language from the PE image, views those bytes as text without copying them, and looks up the
 * flag key under the OFFSET_FLAG section.
 */
#include "stub_flag.h"

#include <cstdint>
#include <string_view>

#include "ini_value.h"
#include "pe_resources.h"

namespace mkinstaller {
namespace {

constexpr std::string_view kConfigurationType = "INI";
constexpr std::uint16_t kConfigurationId = 131;
constexpr std::uint16_t kChineseSimplified = 2052;
constexpr std::string_view kFlagSection = "OFFSET_FLAG";
constexpr std::string_view kFlagKey = "flag";

}  // namespace

Result<std::string> readPayloadFlag(const Bytes& stubImage) {
    const Result<Bytes> configuration =
        readPeResource(stubImage, kConfigurationType, kConfigurationId, kChineseSimplified);
    // The resource reader's message is passed on unchanged.
    if (!configuration.ok()) return Error{configuration.error()};

    const std::string_view text(reinterpret_cast<const char*>(configuration.value().data()),
                                configuration.value().size());
    std::optional<std::string> flag = findIniValue(text, kFlagSection, kFlagKey);
    if (!flag) return Error{"its info.ini has no [OFFSET_FLAG] entry 'flag'"};
    return *flag;
}

}  // namespace mkinstaller
