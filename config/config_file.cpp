#include "config/config_file.h"

#include <windows.h>

#include <vector>

#include "config/ini_info_manager.h"
#include "platform/ansi_text.h"

namespace {

// The profile reader says a list did not fit by filling the area up to two
// bytes short of its end; start where the original reader stopped and grow.
constexpr DWORD kSectionNamesStartSize = 2048;
constexpr DWORD kSectionStartSize = 260;
constexpr DWORD kLargestList = 64u << 20;

// Reads a profile list ("a\0b\0\0") whole, through the wide calls so that
// a UTF-16 file reads the same on every system code page, and splits it into
// its code page 936 texts.
template <typename ReadList>
std::vector<std::string> ReadProfileList(DWORD startSize, ReadList readList) {
    std::vector<wchar_t> area;
    DWORD length = 0;
    for (DWORD size = startSize;; size *= 2) {
        area.assign(size, L'\0');
        length = readList(area.data(), size);
        if (length + 2 < size || size >= kLargestList) break;
    }
    const std::string list = NarrowToAnsi(std::wstring(area.data(), length));
    return SplitProfileList(list.data(), list.size());
}

}  // namespace

void LoadIniFile(const std::string& path) {
    const std::wstring widePath = WidenAnsi(path);
    const wchar_t* const file = widePath.c_str();
    const auto sections =
        ReadProfileList(kSectionNamesStartSize, [file](wchar_t* area, DWORD size) {
            return GetPrivateProfileSectionNamesW(area, size, file);
        });
    CIniInfoManager& store = CIniInfoManager::Instance();
    for (const std::string& section : sections) {
        const std::wstring wideSection = WidenAnsi(section);
        const auto lines = ReadProfileList(kSectionStartSize, [&](wchar_t* area, DWORD size) {
            return GetPrivateProfileSectionW(wideSection.c_str(), area, size, file);
        });
        for (const std::string& line : lines) AddConfigLine(store, section, line);
    }
}
