/*
 * Lets tests build a JournalRecord in one expression and use records in gtest's EXPECT_EQ.
 * operator== compares kind, flags, value type, texts and data. operator<< prints the kind, the
 * flags, each text as UTF-8 and only the byte count of the data.
 */
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "actions/journal_format.h"
#include "platform/ansi_text.h"

// Journal records in the tests: made in one line, compared and printed by
// the test macros.

using Kind = JournalRecordKind;

// flags defaults to 0, so a record with no flag needs only its kind and texts.
inline JournalRecord Record(Kind kind, std::vector<std::wstring> texts, std::uint32_t flags = 0) {
    return MakeJournalRecord(kind, std::move(texts), flags);
}

inline bool operator==(const JournalRecord& left, const JournalRecord& right) {
    return left.kind == right.kind && left.flags == right.flags &&
           left.valueType == right.valueType && left.texts == right.texts &&
           left.data == right.data;
}

inline std::ostream& operator<<(std::ostream& out, const JournalRecord& record) {
    out << "{kind " << record.kind << ", flags " << record.flags << ", texts";
    for (const std::wstring& text : record.texts) out << " \"" << Utf8FromWide(text) << "\"";
    return out << ", " << record.data.size() << " data bytes}";
}
