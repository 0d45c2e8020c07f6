// The input is what the profile reader hands over for one info.ini: the list
// of section names ("a\0b\0\0"), then each section's list of lines in the
// same order, each list ended by an empty text. The lines go into the store
// and every value the installer reads is looked up the way its readers do.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/text_utils.h"
#include "config/config_entries.h"
#include "config/ini_info_manager.h"

namespace {

// Length of the profile list at `cursor`, its closing empty text included.
std::size_t ListLength(const char* cursor, const char* end) {
    for (const char* at = cursor; at < end; ++at) {
        if (*at == '\0' && (at == cursor || at[-1] == '\0')) {
            return static_cast<std::size_t>(at + 1 - cursor);
        }
    }
    return static_cast<std::size_t>(end - cursor);
}

std::vector<std::string> NextList(const char*& cursor, const char* end) {
    const std::size_t length = ListLength(cursor, end);
    std::vector<std::string> texts = SplitProfileList(cursor, length);
    cursor += length;
    return texts;
}

bool HasOuterBlank(const std::string& text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    return !text.empty() && (blank(text.front()) || blank(text.back()));
}

void LookUpEverything(CIniInfoManager& store) {
    ProductInfo product;
    ReadProductInfo(product);
    FindSectionValue("OFFSET_FLAG", "flag");
    FindSectionValue("AUTO_RUN", "AutoRunName1");
    SplitString(FindSectionValue("KILL_PROGRESS", "Progress"), ";");
    CIniInfoData entry;
    store.FindEntryByKey("DisplayVersion", entry);

    std::vector<const CIniInfoData*> entries;
    store.GetSectionEntries("MIN_INSTALL_SPACE", entries);
    if (!entries.empty() && entries.front()->isNumber) {
        std::strtod(entries.front()->value.c_str(), nullptr);
        std::strtol(entries.front()->value.c_str(), nullptr, 10);
    }
    store.GetSectionEntries("QUXLAN_INFO", entries);
    for (const CIniInfoData* each : entries) {
        if (HasOuterBlank(each->key) || HasOuterBlank(each->value)) std::abort();
        if (each->isNumber != IsNumberText(each->value)) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* cursor = reinterpret_cast<const char*>(data);
    const char* const end = cursor + size;
    CIniInfoManager& store = CIniInfoManager::Instance();
    store.ClearEntries();

    for (const std::string& section : NextList(cursor, end)) {
        for (const std::string& line : NextList(cursor, end)) AddConfigLine(store, section, line);
    }
    LookUpEverything(store);
    return 0;
}
