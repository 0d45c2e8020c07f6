/*
 * Builds an INI entry and marks whether its value reads as a number.
 */
#include "startup/ini_info_data.h"

#include <sstream>
#include <utility>

// The whole text must be a number: "12" and "3.5 " pass, but "12abc" fails because a character is
// left over.
bool IsNumberText(const std::string& text) {
    std::istringstream stream(text);
    double number = 0;
    if (!(stream >> number)) return false;
    char rest = 0;
    return !(stream >> rest);
}

CIniInfoData::CIniInfoData(std::string section, std::string key, std::string value)
    : section(std::move(section)),
      key(std::move(key)),
      value(std::move(value)),
      isNumber(IsNumberText(this->value)) {}
