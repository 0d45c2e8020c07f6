#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "actions/journal_format.h"

// Plain C++: what a journal's records say, run by run.

// One installer run in a journal: records [begin, end), the first being its
// RunBegun, the last its end record when it has one.
struct JournalRun {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool finished = false;
    bool takenBack = false;
    // Neither finished nor taken back: the run was killed.
    bool Unfinished() const { return !finished && !takenBack; }
};

// The runs in order. Records before the first RunBegun belong to no run and
// are passed over.
std::vector<JournalRun> SplitJournalRuns(const std::vector<JournalRecord>& records);

// A path as the journal keeps it: "/" as "\" and doubled separators as one,
// except the two that start a network name.
std::wstring JournalPath(const std::wstring& path);

// Paths compare without regard to letter case.
bool SameJournalPath(const std::wstring& left, const std::wstring& right);
