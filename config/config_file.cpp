#include "config/config_file.h"

#include <windows.h>

#include <vector>

#include "config/ini_info_manager.h"

namespace {

// The profile reader says a list did not fit by filling the area up to two
// bytes short of its end; start where the original reader stopped and grow.
constexpr DWORD kSectionNamesStartSize = 2048;
constexpr DWORD kSectionStartSize = 260;
constexpr DWORD kLargestList = 64u << 20;

// Reads a profile list ("a\0b\0\0") whole and splits it into its texts.
template <typename ReadList>
std::vector<std::string> ReadProfileList(DWORD startSize, ReadList readList) {
    std::vector<char> area;
    DWORD length = 0;
    for (DWORD size = startSize;; size *= 2) {
        area.assign(size, '\0');
        length = readList(area.data(), size);
        if (length + 2 < size || size >= kLargestList) break;
    }
    return SplitProfileList(area.data(), length);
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
        for (const std::string& line : lines) AddConfigLine(store, section, line);
    }
}
