#include "actions/vmware_registry.h"

#include "actions/unique_reg_key.h"
#include "actions/wow64.h"

namespace {

constexpr DWORD kTextBufferSize = 1024;

bool OpenVMwareKey(const char* keyPath, UniqueRegKey& key) {
    return RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath, 0, VMwareRegistryAccess(),
                         key.Receive()) == ERROR_SUCCESS;
}

}  // namespace

REGSAM VMwareRegistryAccess() { return KEY_READ | (RunsUnderWow64() ? KEY_WOW64_64KEY : 0); }

bool VMwareAppPathsKeyExists() {
    UniqueRegKey key;
    return OpenVMwareKey(kVMwareAppPathsKey, key);
}

std::string ReadVMwareRegistryText(const char* keyPath, const char* valueName) {
    UniqueRegKey key;
    if (!OpenVMwareKey(keyPath, key)) return std::string();
    char text[kTextBufferSize] = {};
    DWORD type = REG_NONE;
    DWORD size = sizeof text;
    if (RegQueryValueExA(key.Get(), valueName, nullptr, &type, reinterpret_cast<BYTE*>(text),
                         &size) != ERROR_SUCCESS) {
        return std::string();
    }
    if (type != REG_SZ && type != REG_EXPAND_SZ) return std::string();
    if (size > 0 && text[size - 1] != '\0') return std::string();
    return text;
}
