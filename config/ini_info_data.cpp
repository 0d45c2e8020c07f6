#include "config/ini_info_data.h"

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <utility>

namespace {

// White space as the stream's classic character table knows it.
bool IsStreamSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Follows what extracting a double from a string stream accepts, without the
// stream classes, which would bring the whole locale library into the
// installer: the stream takes the longest run that looks like a number
// (sign, digits, one decimal point, an exponent), which must then convert
// completely to a finite value.
bool IsNumberText(const std::string& text) {
    const std::size_t end = text.size();
    std::size_t at = 0;
    while (at < end && IsStreamSpace(text[at])) ++at;
    const std::size_t start = at;
    if (at < end && (text[at] == '+' || text[at] == '-')) ++at;
    bool mantissaDigits = false;
    for (; at < end && IsDigit(text[at]); ++at) mantissaDigits = true;
    if (at < end && text[at] == '.') {
        for (++at; at < end && IsDigit(text[at]); ++at) mantissaDigits = true;
    }
    if (!mantissaDigits) return false;
    if (at < end && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < end && (text[at] == '+' || text[at] == '-')) ++at;
        bool exponentDigits = false;
        for (; at < end && IsDigit(text[at]); ++at) exponentDigits = true;
        if (!exponentDigits) return false;
    }
    if (std::isinf(std::strtod(text.substr(start, at - start).c_str(), nullptr))) return false;
    while (at < end && IsStreamSpace(text[at])) ++at;
    return at == end;
}

CIniInfoData::CIniInfoData(std::string section, std::string key, std::string value)
    : section(std::move(section)),
      key(std::move(key)),
      value(std::move(value)),
      isNumber(IsNumberText(this->value)) {}
