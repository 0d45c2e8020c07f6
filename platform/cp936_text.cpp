/*
 * Converts between UTF-16 and code page 936 or UTF-8 with the measure-then-fill pair of Win32
 * calls. The flags are zero and WC_NO_BEST_FIT_CHARS is not given, so characters outside code page
 * 936 may map to look-alikes where the code page has them.
 */
#include "platform/cp936_text.h"

#include <windows.h>

namespace {

constexpr UINT kChineseCodePage = 936;

// The same usedDefault pointer goes to both calls. It must be null for CP_UTF8, where the call
// rejects it.
std::string Narrow(UINT codePage, const std::wstring& text, BOOL* usedDefault) {
    if (text.empty()) return {};
    const int size = WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, usedDefault);
    // A failed measuring call gives the empty text.
    if (size <= 0) return {};
    std::string narrow(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), &narrow[0], size,
                        nullptr, usedDefault);
    return narrow;
}

}  // namespace

std::wstring WideFrom936(const std::string& text) {
    if (text.empty()) return {};
    const int size = MultiByteToWideChar(kChineseCodePage, 0, text.data(),
                                         static_cast<int>(text.size()), nullptr, 0);
    if (size <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(kChineseCodePage, 0, text.data(), static_cast<int>(text.size()), &wide[0],
                        size);
    return wide;
}

std::string Text936FromWide(const std::wstring& text, bool* lossless) {
    BOOL usedDefault = FALSE;
    std::string narrow = Narrow(kChineseCodePage, text, &usedDefault);
    // An empty result for non-empty input means the conversion failed, so it is not lossless.
    if (lossless != nullptr) *lossless = usedDefault == FALSE && (text.empty() || !narrow.empty());
    return narrow;
}

std::string Utf8FromWide(const std::wstring& text) { return Narrow(CP_UTF8, text, nullptr); }
