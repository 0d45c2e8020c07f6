/*
 * Converts text between UTF-16 and byte strings in UTF-8 or code page 936, using the Windows
 * conversion calls. Each conversion makes two passes: the first only measures the result, the
 * second fills a buffer of exactly that size.
 */
#include "uifw/ui_text.h"

#include <windows.h>

namespace uifw {

namespace {

constexpr UINT kChineseCodePage = 936;

std::wstring ToWide(UINT codePage, const std::string& text) {
    if (text.empty()) return std::wstring();
    const int length = static_cast<int>(text.size());
    const int needed = MultiByteToWideChar(codePage, 0, text.data(), length, nullptr, 0);
    // A sizing call that fails gives an empty string rather than an error, just as empty input
    // does.
    if (needed <= 0) return std::wstring();
    std::wstring wide(static_cast<std::size_t>(needed), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), length, &wide[0], needed);
    return wide;
}

std::string FromWide(UINT codePage, const std::wstring& text) {
    if (text.empty()) return std::string();
    const int length = static_cast<int>(text.size());
    const int needed =
        WideCharToMultiByte(codePage, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    if (needed <= 0) return std::string();
    std::string narrow(static_cast<std::size_t>(needed), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), length, &narrow[0], needed, nullptr, nullptr);
    return narrow;
}

}  // namespace

std::wstring WideFromUtf8(const std::string& text) { return ToWide(CP_UTF8, text); }
std::wstring WideFromAnsi(const std::string& text) { return ToWide(kChineseCodePage, text); }
std::string Utf8FromWide(const std::wstring& text) { return FromWide(CP_UTF8, text); }
std::string AnsiFromWide(const std::wstring& text) { return FromWide(kChineseCodePage, text); }
// The text passes through UTF-16, because each of the two byte encodings converts only to and from
// it.
std::string Utf8FromAnsi(const std::string& text) { return Utf8FromWide(WideFromAnsi(text)); }

}  // namespace uifw
