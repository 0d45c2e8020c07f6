/*
 * Reads a file's three timestamps as local calendar times. It also measures whole seconds between
 * two calendar times by turning each into a tick count since 1601.
 */
#include "platform/file_times.h"

#include <cstdint>

#include "platform/ansi_text.h"
#include "platform/unique_handle.h"

namespace {

// FILETIME counts 100-nanosecond ticks.
constexpr std::int64_t kTicksPerSecond = 10000000;
// 100-nanosecond ticks from 1601-01-01 to 1970-01-01.
constexpr std::int64_t kUnixEpochTicks = 116444736000000000LL;

// Null time-zone information means the current zone's rules, applied for the date being converted.
bool ToLocalTime(const FILETIME& utc, SYSTEMTIME& local) {
    SYSTEMTIME universal;
    return FileTimeToSystemTime(&utc, &universal) &&
           SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local);
}

// Whole seconds since 1970 of a calendar time taken as it is.
std::int64_t UnixSeconds(const SYSTEMTIME& time) {
    FILETIME ticks = {};
    SystemTimeToFileTime(&time, &ticks);
    const std::int64_t count =
        static_cast<std::int64_t>((static_cast<std::uint64_t>(ticks.dwHighDateTime) << 32) |
                                  ticks.dwLowDateTime);
    // Integer division drops the sub-second ticks. For 12:00:00.900 and 12:00:01.100 the second
    // counts differ by 1 once the fractions are gone.
    return (count - kUnixEpochTicks) / kTicksPerSecond;
}

}  // namespace

bool GetFileTimesLocal(const std::string& path, SYSTEMTIME& creation, SYSTEMTIME& lastAccess,
                       SYSTEMTIME& lastWrite) {
    // Reading attributes is the least access GetFileTime needs. Without FILE_FLAG_BACKUP_SEMANTICS
    // a folder does not open, so a folder gives false.
    UniqueHandle file(CreateFileW(WidenAnsi(path).c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    FILETIME created, accessed, written;
    if (!GetFileTime(file.Get(), &created, &accessed, &written)) return false;
    // The results go into locals first, so a failure on the third time leaves all three outputs
    // untouched.
    SYSTEMTIME localCreated, localAccessed, localWritten;
    if (!ToLocalTime(created, localCreated) || !ToLocalTime(accessed, localAccessed) ||
        !ToLocalTime(written, localWritten)) {
        return false;
    }
    creation = localCreated;
    lastAccess = localAccessed;
    lastWrite = localWritten;
    return true;
}

int SecondsBetween(const SYSTEMTIME& earlier, const SYSTEMTIME& later) {
    return static_cast<int>(UnixSeconds(later) - UnixSeconds(earlier));
}
