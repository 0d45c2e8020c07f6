/*
 * Finds one key in one section of INI text in a single pass, without building a table. Each
 * section header sets a flag that says whether the lines after it belong to the wanted section.
 */
#include "ini_value.h"

namespace mkinstaller {
namespace {

std::string_view trimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The section name of a "[name]" line, or nothing for any other line.
std::optional<std::string_view> sectionName(std::string_view line) {
    if (line.empty() || line.front() != '[') return std::nullopt;
    const auto close = line.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    // Text after the ']' is ignored, and "[ name ]" gives "name".
    return trimBlanks(line.substr(1, close - 1));
}

}  // namespace

std::optional<std::string> findIniValue(std::string_view text, std::string_view section, std::string_view key) {
    text = text.substr(0, text.find('\0'));
    bool inSection = false;
    while (!text.empty()) {
        const auto lineEnd = text.find('\n');
        std::string_view line = text.substr(0, lineEnd);
        text = lineEnd == std::string_view::npos ? std::string_view{} : text.substr(lineEnd + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        line = trimBlanks(line);

        if (const auto name = sectionName(line)) {
            // A repeated header with the wanted name turns matching back on, so every such section
            // is searched.
            inSection = *name == section;
            continue;
        }
        if (!inSection) continue;
        const auto equals = line.find('=');
        // A line with no '=' is compared whole, because substr(0, npos) is the entire line.
        if (trimBlanks(line.substr(0, equals)) != key) continue;
        // A bare key with no '=' gives an empty value, not "not found".
        if (equals == std::string_view::npos) return std::string{};
        return std::string(trimBlanks(line.substr(equals + 1)));
    }
    return std::nullopt;
}

}  // namespace mkinstaller
