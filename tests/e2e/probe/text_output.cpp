/*
 * Converts between UTF-16 and either UTF-8 or the ANSI code page, and writes UTF-8 lines straight
 * to standard output. Each conversion first asks for the output length and then converts into a
 * string of that size.
 */
#include "tests/e2e/probe/text_output.h"

#include <windows.h>

namespace {

std::string Utf8FromWide(const std::wstring& text) {
    // Empty input returns early, so the size query never sees a length of zero.
    if (text.empty()) return {};
    int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr,
                                   0, nullptr, nullptr);
    // Because the length is explicit, no terminator is converted and the string holds just the
    // text's bytes.
    std::string result(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size,
                        nullptr, nullptr);
    return result;
}

}  // namespace

void PrintLine(const std::wstring& text) {
    std::string line = Utf8FromWide(text) + "\n";
    DWORD written = 0;
    // WriteFile passes the bytes unchanged, so the console's code page plays no part.
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line.data(), static_cast<DWORD>(line.size()),
              &written, nullptr);
}

std::wstring WideFromAnsi(const std::string& text) {
    if (text.empty()) return {};
    int size = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring result(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), result.data(), size);
    return result;
}

std::string AnsiFromWide(const std::wstring& text) {
    if (text.empty()) return {};
    int size = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                   nullptr, nullptr);
    std::string result(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), result.data(), size,
                        nullptr, nullptr);
    return result;
}
