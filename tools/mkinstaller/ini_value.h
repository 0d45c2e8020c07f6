#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mkinstaller {

// Value of the first entry named `key` under a `[section]` header of an INI
// text, as the installer reads its configuration: names compare exactly and
// case-sensitively; keys and values lose surrounding spaces and tabs; the
// value is everything after the first '='. Accepts CRLF or LF line ends, and
// the text ends at its first NUL byte.
std::optional<std::string> findIniValue(std::string_view text, std::string_view section, std::string_view key);

}  // namespace mkinstaller
