/*
 * Splits journal records into runs and compares the paths they name. SplitJournalRuns gives each
 * run the index range from its RunBegun to its last record, with flags for finishing and for being
 * taken back. JournalPath and SameJournalPath let paths be matched the way the journal lists them.
 */
#include "actions/journal_runs.h"

#include <algorithm>
#include <cwctype>

namespace {

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

}  // namespace

std::vector<JournalRun> SplitJournalRuns(const std::vector<JournalRecord>& records) {
    std::vector<JournalRun> runs;
    for (std::size_t index = 0; index < records.size(); ++index) {
        const JournalRecord& record = records[index];
        if (record.Is(JournalRecordKind::RunBegun)) {
            // A run starts out covering only its RunBegun record; end is always one past its last
            // record.
            runs.push_back({index, index + 1, false, false});
            continue;
        }
        // Records before the first RunBegun belong to no run.
        if (runs.empty()) continue;
        JournalRun& run = runs.back();
        // Whatever follows a run's end belongs to no run until the next begins.
        if (!run.Unfinished()) continue;
        // The closing RunFinished or RunTakenBack record is part of the run it closes.
        run.end = index + 1;
        if (record.Is(JournalRecordKind::RunFinished)) run.finished = true;
        // A take-back undoes every killed run before it as well.
        if (record.Is(JournalRecordKind::RunTakenBack)) {
            for (JournalRun& earlier : runs) {
                // Begun(0), FileCreated(1), Begun(2), TakenBack(3) gives runs [0,2) and [2,4),
                // both taken back.
                if (earlier.Unfinished()) earlier.takenBack = true;
            }
        }
    }
    return runs;
}

std::wstring JournalPath(const std::wstring& path) {
    std::wstring normal;
    normal.reserve(path.size());
    for (std::size_t index = 0; index < path.size(); ++index) {
        // Slashes become backslashes and repeats collapse, except in the first two places, so a
        // leading double backslash stays: C:/a//b gives C:\a\b.
        const wchar_t c = IsSeparator(path[index]) ? L'\\' : path[index];
        const bool networkStart = index < 2;
        if (c == L'\\' && !networkStart && !normal.empty() && normal.back() == L'\\') continue;
        normal.push_back(c);
    }
    return normal;
}

bool SameJournalPath(const std::wstring& left, const std::wstring& right) {
    // Case is ignored unit by unit through towupper, but separators are not normalized: C:/a and
    // C:\a differ.
    return left.size() == right.size() &&
           std::equal(left.begin(), left.end(), right.begin(), [](wchar_t a, wchar_t b) {
               return std::towupper(static_cast<std::wint_t>(a)) ==
                      std::towupper(static_cast<std::wint_t>(b));
           });
}
