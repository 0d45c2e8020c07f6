/*
 * Converts between UTF-16 and code page 936, UTF-8 or the OEM code page. Each conversion makes a
 * measuring call, then a filling call of exactly the measured size.
 */
#include "platform/ansi_text.h"

#include <windows.h>

namespace {

// The installer's own texts are code page 936 whatever the system's is.
constexpr UINT kAnsiCodePage = 936;

// The length is passed explicitly, so no terminator is counted or written. Only the measuring call
// reports replacement; the filling call converts the same text the same way.
std::string Narrow(const std::wstring& text, UINT codePage, BOOL* replaced = nullptr) {
    if (text.empty()) return std::string();
    // UTF-8 takes neither flags nor a replacement character.
    const bool utf8 = codePage == CP_UTF8;
    const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
    const char* replacement = utf8 ? nullptr : "_";
    const int length = static_cast<int>(text.size());
    const int size =
        WideCharToMultiByte(codePage, flags, text.data(), length, nullptr, 0, replacement, replaced);
    // Zero means the conversion failed, and that gives the empty text.
    if (size <= 0) return std::string();
    std::string narrow(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(codePage, flags, text.data(), length, &narrow[0], size, replacement, nullptr);
    return narrow;
}

}  // namespace

std::wstring WidenAnsi(const std::string& text) {
    if (text.empty()) return std::wstring();
    const int length = static_cast<int>(text.size());
    // Without MB_ERR_INVALID_CHARS, bytes that are not valid code page 936 are replaced rather
    // than making the call fail.
    const int size = MultiByteToWideChar(kAnsiCodePage, 0, text.data(), length, nullptr, 0);
    if (size <= 0) return std::wstring();
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(kAnsiCodePage, 0, text.data(), length, &wide[0], size);
    return wide;
}

std::string NarrowToAnsi(const std::wstring& text, bool* lossless) {
    BOOL replaced = FALSE;
    std::string narrow = Narrow(text, kAnsiCodePage, &replaced);
    // Lossless needs no replacement and, for non-empty input, a non-empty result. A failed
    // conversion also gives an empty result while `replaced` stays FALSE.
    if (lossless != nullptr) *lossless = replaced == FALSE && (text.empty() || !narrow.empty());
    return narrow;
}

// This relies on the default null `replaced`, since a UTF-8 conversion fails when given that
// pointer.
std::string Utf8FromWide(const std::wstring& text) { return Narrow(text, CP_UTF8); }

std::string ToOemText(const std::wstring& text) { return Narrow(text, GetOEMCP()); }
