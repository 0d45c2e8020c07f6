#pragma once

#include <string>

#include "actions/journal_format.h"

// Also defines InstallJournalPath and ReadInstalledItems of
// installed_items.h, the reading the uninstaller shares.

// Reads the whole journal file at `path`; false when it cannot be opened,
// with the thread's last error saying why.
bool ReadJournalFile(const std::wstring& path, ParsedJournal& journal);
