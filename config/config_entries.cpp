/*
 * Splits the profile reader's NUL-separated lists, stores each line as a trimmed key and value,
 * and reads product values back from the process-wide store, which holds only the entries added
 * before that.
 */
#include "config/config_entries.h"

#include <algorithm>

namespace {

std::string TrimBlanks(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::vector<std::string> SplitProfileList(const char* area, std::size_t length) {
    std::vector<std::string> texts;
    const char* cursor = area;
    const char* const end = area + length;
    // For "a\0b\0\0" with length 5 this yields "a" and "b", stopping at the NUL at index 4.
    while (cursor < end && *cursor != '\0') {
        const char* const terminator = std::find(cursor, end, '\0');
        texts.emplace_back(cursor, terminator);
        cursor = terminator + (terminator < end ? 1 : 0);
    }
    return texts;
}

void AddConfigLine(CIniInfoManager& store, const std::string& section, const std::string& line) {
    // "k = a=b" gives key "k" and value "a=b"; "=x" gives an empty key.
    const auto equals = line.find('=');
    if (equals == std::string::npos) {
        store.AddEntry(section, TrimBlanks(line), std::string());
    } else {
        store.AddEntry(section, TrimBlanks(line.substr(0, equals)),
                       TrimBlanks(line.substr(equals + 1)));
    }
}

void ReadProductInfo(ProductInfo& product) {
    CIniInfoManager& store = CIniInfoManager::Instance();
    const auto valueOf = [&store](const char* key) {
        CIniInfoData entry;
        // A missing key leaves the default entry in place, so its value is empty.
        store.FindEntryByKey(key, entry);
        return entry.value;
    };
    product.uninstallKeyName = valueOf("RegeditKeyName");
    product.productExeName = valueOf("DisplayIcon");
    product.displayName = valueOf("DisplayName");
    product.uninstallerName = valueOf("UninstallString");
    // This one is searched within its own section only, unlike the keys above.
    product.packageVMwareVersion = FindSectionValue("VMWARE_INS_PACKAGE_VERSION", "Version");
}
