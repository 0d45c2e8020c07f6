/*
 * Console helpers for the skin viewer: a one-line writer that goes straight to the standard output
 * handle, and a clock of process age built from FILETIME values.
 */
#include "tools/skinview/console.h"

#include <windows.h>

namespace {

long long Ticks(const FILETIME& time) {
    // Joins the two 32-bit halves into one count of 100-nanosecond units.
    return (static_cast<long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

}  // namespace

void PrintLine(const std::string& line) {
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    // A GUI process started without a standard output gets no usable handle here, and the line is
    // then dropped.
    if (output == nullptr || output == INVALID_HANDLE_VALUE) return;
    const std::string text = line + "\n";
    DWORD written = 0;
    WriteFile(output, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

long long MillisecondsSinceProcessStart() {
    FILETIME creation = {};
    FILETIME exit = {};
    FILETIME kernel = {};
    FILETIME user = {};
    FILETIME now = {};
    GetProcessTimes(GetCurrentProcess(), &creation, &exit, &kernel, &user);
    GetSystemTimeAsFileTime(&now);
    // Dividing the difference of 100-nanosecond units by 10000 gives milliseconds.
    return (Ticks(now) - Ticks(creation)) / 10000;
}
