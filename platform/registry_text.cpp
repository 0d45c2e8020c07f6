#include "platform/registry_text.h"

#include "platform/ansi_text.h"

namespace {
constexpr DWORD kTextBufferSize = 1024;
}  // namespace

std::string ReadRegistryText(HKEY key, const char* valueName) {
    // Read wide and narrowed to code page 936, not by the system's code page.
    wchar_t text[kTextBufferSize] = {};
    DWORD type = REG_NONE;
    DWORD size = sizeof text;
    if (RegQueryValueExW(key, WidenAnsi(valueName).c_str(), nullptr, &type,
                         reinterpret_cast<BYTE*>(text), &size) != ERROR_SUCCESS) {
        return std::string();
    }
    if (type != REG_SZ && type != REG_EXPAND_SZ) return std::string();
    // A zero-length value is an empty text; anything else must end in its NUL.
    const DWORD units = size / sizeof(wchar_t);
    if (units > 0 && text[units - 1] != L'\0') return std::string();
    const std::string narrow = NarrowToAnsi(text);
    return narrow.size() < kTextBufferSize ? narrow : std::string();
}
