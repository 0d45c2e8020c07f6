#pragma once

#include <string>

// True when the text is exactly one number in the C++ stream's floating-point
// syntax ("1", "-3", "1.5", " 2 "), with at most white space around it.
bool IsNumberText(const std::string& text);

// One key=value entry of the configuration, tagged with its section.
class CIniInfoData {
public:
    CIniInfoData() = default;
    CIniInfoData(std::string section, std::string key, std::string value);
    CIniInfoData(const CIniInfoData&) = default;
    CIniInfoData& operator=(const CIniInfoData&) = default;
    virtual ~CIniInfoData() = default;

    std::string section;
    std::string key;
    std::string value;
    bool isNumber = false;
};
