// The input is an install journal as a later installer or the uninstaller
// finds it. What the reader keeps must be exactly what it would read again
// once written anew, within the bytes it was given.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "actions/journal_format.h"
#include "actions/journal_items.h"

namespace {

bool SameRecord(const JournalRecord& left, const JournalRecord& right) {
    return left.kind == right.kind && left.flags == right.flags &&
           left.valueType == right.valueType && left.texts == right.texts &&
           left.data == right.data;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ParsedJournal parsed = ParseJournal(reinterpret_cast<const char*>(data), size);
    if (parsed.soundLength > size) std::abort();
    if (parsed.status != JournalParseStatus::Read && !parsed.records.empty()) std::abort();

    std::string rewritten = JournalHeader();
    for (const JournalRecord& record : parsed.records) {
        // A text unit beyond 16 bits cannot have come from the file.
        for (const std::wstring& text : record.texts) {
            for (const wchar_t unit : text) {
                if (static_cast<std::uint32_t>(unit) > 0xFFFF) std::abort();
            }
        }
        rewritten += EncodeJournalRecord(record);
    }
    if (!parsed.records.empty() && rewritten.size() != parsed.soundLength) std::abort();
    const ParsedJournal again = ParseJournal(rewritten.data(), rewritten.size());
    if (again.records.size() != parsed.records.size()) std::abort();
    for (std::size_t index = 0; index < parsed.records.size(); ++index) {
        if (!SameRecord(again.records[index], parsed.records[index])) std::abort();
    }

    const InstalledItems items = CollectInstalledItems(parsed.records);
    if (items.files.size() + items.folders.size() + items.links.size() > 3 * parsed.records.size()) {
        std::abort();
    }
    return 0;
}
