#include "platform/registry_text.h"

namespace {
constexpr DWORD kTextBufferSize = 1024;
}  // namespace

std::string ReadRegistryText(HKEY key, const char* valueName) {
    char text[kTextBufferSize] = {};
    DWORD type = REG_NONE;
    DWORD size = sizeof text;
    if (RegQueryValueExA(key, valueName, nullptr, &type, reinterpret_cast<BYTE*>(text), &size) !=
        ERROR_SUCCESS) {
        return std::string();
    }
    if (type != REG_SZ && type != REG_EXPAND_SZ) return std::string();
    // A zero-length value is an empty text; anything else must end in its NUL.
    if (size > 0 && text[size - 1] != '\0') return std::string();
    return text;
}
