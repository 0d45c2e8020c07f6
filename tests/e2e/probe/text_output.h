#pragma once

#include <string>

// The probe prints UTF-8 whatever the code page, so that the driving script
// reads Chinese text without knowing how Wine maps the console.
void PrintLine(const std::wstring& text);

std::wstring WideFromAnsi(const std::string& text);
std::string AnsiFromWide(const std::wstring& text);
