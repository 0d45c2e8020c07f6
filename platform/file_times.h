#pragma once

#include <windows.h>

#include <string>

// The file's creation, last-access and last-write times in local time of the
// current time zone. False when the file is missing or its times cannot be
// read; the outputs are then left alone.
bool GetFileTimesLocal(const std::string& path, SYSTEMTIME& creation, SYSTEMTIME& lastAccess,
                       SYSTEMTIME& lastWrite);

// Whole seconds from `earlier` to `later`, each time cut to its whole second
// first (12:00:00.900 to 12:00:01.100 is 1). No time-zone change is applied.
int SecondsBetween(const SYSTEMTIME& earlier, const SYSTEMTIME& later);
