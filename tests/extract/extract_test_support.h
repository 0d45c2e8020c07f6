#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/extract/fixture_path.h"

// What `action` writes to standard output.
std::string ConsoleOutputOf(const std::function<void()>& action);

// Collects the percents handed to the extractor's progress callback.
void RecordPercent(int percent);
std::vector<int> RecordedPercents();
void ClearRecordedPercents();

FILETIME FileTimeOf(const std::string& path);
// The fixtures' fixed time: 2001-02-03 04:05:06 UTC.
FILETIME FixtureTime();
bool SameTime(const FILETIME& a, const FILETIME& b);
