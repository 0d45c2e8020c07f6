#pragma once

#include <windows.h>

#include <iosfwd>
#include <string>

// A product uninstall key (below the installer's Uninstall root) that the
// test owns: removed with its values when the object goes away. Without a
// name it gets one of its own, so parallel test programs never meet.
class ScopedUninstallKey {
public:
    ScopedUninstallKey();
    explicit ScopedUninstallKey(std::string name);
    ~ScopedUninstallKey();
    ScopedUninstallKey(const ScopedUninstallKey&) = delete;
    ScopedUninstallKey& operator=(const ScopedUninstallKey&) = delete;

    const std::string& Name() const { return name_; }
    std::string Path() const;

    // Creates the key when needed and writes the value's raw bytes.
    void SetValue(const std::string& valueName, DWORD type, const std::string& bytes) const;
    void SetText(const std::string& valueName, const std::string& text) const {
        SetValue(valueName, REG_SZ, std::string(text.c_str(), text.size() + 1));
    }

private:
    std::string name_;
};

struct RegistryValue {
    bool found = false;
    DWORD type = REG_NONE;
    std::string data;  // raw bytes, a string's terminating NUL included
};

// Reads a value back through the registry API; `view` may add
// KEY_WOW64_64KEY or KEY_WOW64_32KEY.
RegistryValue ReadRegistryValue(HKEY root, const std::string& path, const std::string& name,
                                REGSAM view = 0);
bool RegistryKeyExists(HKEY root, const std::string& path, REGSAM view = 0);

RegistryValue DwordValue(DWORD number);
RegistryValue TextValue(const std::string& text);
bool operator==(const RegistryValue& left, const RegistryValue& right);
std::ostream& operator<<(std::ostream& out, const RegistryValue& value);
