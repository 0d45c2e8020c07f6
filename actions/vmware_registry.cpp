/*
 * Opens VMware's registry keys below HKEY_LOCAL_MACHINE with read access, in the 64-bit view under
 * WOW64, and reads text values from them.
 */
#include "actions/vmware_registry.h"

#include "platform/registry_text.h"
#include "platform/unique_reg_key.h"
#include "platform/wow64.h"

namespace {

bool OpenVMwareKey(const char* keyPath, UniqueRegKey& key) {
    return RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath, 0, VMwareRegistryAccess(),
                         key.Receive()) == ERROR_SUCCESS;
}

}  // namespace

REGSAM VMwareRegistryAccess() { return KEY_READ | (RunsUnderWow64() ? KEY_WOW64_64KEY : 0); }

bool VMwareAppPathsKeyExists() {
    UniqueRegKey key;
    // The key is opened only to test that it exists; nothing is read from it.
    return OpenVMwareKey(kVMwareAppPathsKey, key);
}

std::string ReadVMwareRegistryText(const char* keyPath, const char* valueName) {
    UniqueRegKey key;
    if (!OpenVMwareKey(keyPath, key)) return std::string();
    return ReadRegistryText(key.Get(), valueName);
}
