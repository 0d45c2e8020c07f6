#pragma once

#include <vector>

#include "actions/installed_items.h"
#include "actions/journal_format.h"

// Plain C++: the net result of a journal's records: every run's additions,
// in order, minus what later records took away; taken-back runs count for
// nothing.
InstalledItems CollectInstalledItems(const std::vector<JournalRecord>& records);
