/*
 * Registry helpers for the tests: a scoped uninstall key under HKEY_LOCAL_MACHINE that is deleted
 * when the object is destroyed, plus a value reader, a key existence check and RegistryValue
 * builders. Equality and printing for RegistryValue let assertions compare read values with built
 * ones and show both on failure.
 */
#include "tests/platform/registry_fixture.h"

#include <ostream>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "config/uninstall_key.h"
#include "platform/unique_reg_key.h"

namespace {

// The process id plus a counter keeps names apart across processes and within one, for example
// QXTest-4120-1 and then QXTest-4120-2.
std::string UniqueKeyName() {
    static int serial = 0;
    std::ostringstream name;
    name << "QXTest-" << GetCurrentProcessId() << "-" << ++serial;
    return name.str();
}

}  // namespace

ScopedUninstallKey::ScopedUninstallKey() : name_(UniqueKeyName()) {}

ScopedUninstallKey::ScopedUninstallKey(std::string name) : name_(std::move(name)) {}

// The result is ignored, so destroying a fixture whose key was never written raises nothing.
ScopedUninstallKey::~ScopedUninstallKey() { RegDeleteKeyA(HKEY_LOCAL_MACHINE, Path().c_str()); }

std::string ScopedUninstallKey::Path() const { return UninstallKeyPath(name_); }

void ScopedUninstallKey::SetValue(const std::string& valueName, DWORD type,
                                  const std::string& bytes) const {
    // Like NT, the registry counts a NUL right behind a string's data; a
    // guard byte there keeps an unterminated string exactly as given.
    const std::string guarded = bytes + '\x01';
    // Creates the key when needed; failing to create it or to set the value throws, naming the
    // value and key path.
    UniqueRegKey key;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, Path().c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                        key.Receive(), nullptr) != ERROR_SUCCESS ||
        RegSetValueExA(key.Get(), valueName.c_str(), 0, type,
                       reinterpret_cast<const BYTE*>(guarded.data()),
                       static_cast<DWORD>(bytes.size())) != ERROR_SUCCESS) {
        throw std::runtime_error("cannot write " + valueName + " under " + Path());
    }
}

// Returns found false with empty data when the key or value cannot be read; otherwise data holds
// the raw bytes.
RegistryValue ReadRegistryValue(HKEY root, const std::string& path, const std::string& name,
                                REGSAM view) {
    RegistryValue value;
    UniqueRegKey key;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_QUERY_VALUE | view, key.Receive()) !=
        ERROR_SUCCESS) {
        return value;
    }
    // The first query only learns the size.
    DWORD size = 0;
    if (RegQueryValueExA(key.Get(), name.c_str(), nullptr, &value.type, nullptr, &size) !=
        ERROR_SUCCESS) {
        return value;
    }
    value.data.assign(size, '\0');
    value.found = RegQueryValueExA(key.Get(), name.c_str(), nullptr, &value.type,
                                   reinterpret_cast<BYTE*>(&value.data[0]),
                                   &size) == ERROR_SUCCESS;
    // Trimmed to the size the second query reports.
    value.data.resize(size);
    return value;
}

bool RegistryKeyExists(HKEY root, const std::string& path, REGSAM view) {
    UniqueRegKey key;
    return RegOpenKeyExA(root, path.c_str(), 0, KEY_QUERY_VALUE | view, key.Receive()) ==
           ERROR_SUCCESS;
}

RegistryValue DwordValue(DWORD number) {
    RegistryValue value;
    value.found = true;
    value.type = REG_DWORD;
    // The number's four bytes in memory order.
    value.data.assign(reinterpret_cast<const char*>(&number), sizeof number);
    return value;
}

RegistryValue TextValue(const std::string& text) {
    RegistryValue value;
    value.found = true;
    value.type = REG_SZ;
    // Includes the terminating NUL, so "ab" gives three bytes and compares equal to a string
    // stored with its terminator.
    value.data.assign(text.c_str(), text.size() + 1);
    return value;
}

bool operator==(const RegistryValue& left, const RegistryValue& right) {
    return left.found == right.found && left.type == right.type && left.data == right.data;
}

std::ostream& operator<<(std::ostream& out, const RegistryValue& value) {
    if (!value.found) return out << "(missing)";
    out << "type " << value.type << " data";
    for (const unsigned char byte : value.data) {
        // Each byte prints in unpadded hexadecimal, so 0x0A prints as a; std::dec puts the stream
        // back in decimal.
        out << ' ' << std::hex << static_cast<int>(byte) << std::dec;
    }
    return out;
}
