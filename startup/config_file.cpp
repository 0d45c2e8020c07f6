/*
 * Reads an INI file into the process-wide CIniInfoManager store and pulls product values back out.
 * ReadProfileList grows a buffer until a profile list fits, then splits it. LoadIniFile reads the
 * section names, then the lines of each section, trims keys and values and adds them.
 * ReadProductInfo only looks values up, so it has to run after loading.
 */
#include "startup/config_file.h"

#include <windows.h>

#include <vector>

#include "startup/ini_info_manager.h"

namespace {

// The profile reader says a list did not fit by filling the area up to two
// bytes short of its end; start where the original reader stopped and grow.
constexpr DWORD kSectionNamesStartSize = 2048;
constexpr DWORD kSectionStartSize = 260;
// Growth stops at 64 MiB, and whatever that read returned is used as it is.
constexpr DWORD kLargestList = 64u << 20;

// Splits a profile list ("a\0b\0\0") into its texts.
template <typename ReadList>
std::vector<std::string> ReadProfileList(DWORD startSize, ReadList readList) {
    std::vector<char> area;
    DWORD length = 0;
    for (DWORD size = startSize;; size *= 2) {
        area.assign(size, '\0');
        length = readList(area.data(), size);
        // Starting from 260, a section that returns 258 hits the full-buffer mark, because 258 + 2
        // is not below 260, so it is read again at 520.
        if (length + 2 < size || size >= kLargestList) break;
    }
    std::vector<std::string> texts;
    const char* cursor = area.data();
    const char* const end = cursor + length;
    // Stops at the returned length or at an empty text, which is the double NUL that ends the
    // list.
    while (cursor < end && *cursor != '\0') {
        texts.emplace_back(cursor);
        cursor += texts.back().size() + 1;
    }
    return texts;
}

// Only spaces and tabs are trimmed; a text made of blanks alone becomes empty.
std::string TrimBlanks(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace

void LoadIniFile(const std::string& path) {
    const char* const file = path.c_str();
    const auto sections = ReadProfileList(kSectionNamesStartSize, [file](char* area, DWORD size) {
        return GetPrivateProfileSectionNamesA(area, size, file);
    });
    CIniInfoManager& store = CIniInfoManager::Instance();
    for (const std::string& section : sections) {
        const auto lines = ReadProfileList(kSectionStartSize, [&](char* area, DWORD size) {
            return GetPrivateProfileSectionA(section.c_str(), area, size, file);
        });
        for (const std::string& line : lines) {
            const auto equals = line.find('=');
            // A line without '=' becomes a key with an empty value.
            if (equals == std::string::npos) {
                store.AddEntry(section, TrimBlanks(line), std::string());
            } else {
                store.AddEntry(section, TrimBlanks(line.substr(0, equals)),
                               TrimBlanks(line.substr(equals + 1)));
            }
        }
    }
}

void ReadProductInfo(ProductInfo& product) {
    CIniInfoManager& store = CIniInfoManager::Instance();
    const auto valueOf = [&store](const char* key) {
        CIniInfoData entry;
        store.FindEntryByKey(key, entry);
        return entry.value;
    };
    product.uninstallKeyName = valueOf("RegeditKeyName");
    product.productExeName = valueOf("DisplayIcon");
    product.displayName = valueOf("DisplayName");
    product.uninstallerName = valueOf("UninstallString");
    product.packageVMwareVersion = FindSectionValue("VMWARE_INS_PACKAGE_VERSION", "Version");
}
