/*
 * Helpers shared by the extraction tests: standard-output capture, a locked list of recorded
 * progress percents, and reading and comparing file times.
 */
#include "tests/extract/extract_test_support.h"

#include <gtest/gtest.h>

#include <mutex>

#include "platform/unique_handle.h"

namespace {

// The lock lets the progress callback record from any thread, and readers get a copy taken under
// it.
std::mutex percentsLock;
std::vector<int> percents;

}  // namespace

std::string ConsoleOutputOf(const std::function<void()>& action) {
    // Uses googletest's internal capture, so only standard output written during `action` is
    // returned.
    testing::internal::CaptureStdout();
    action();
    return testing::internal::GetCapturedStdout();
}

void RecordPercent(int percent) {
    std::lock_guard<std::mutex> hold(percentsLock);
    percents.push_back(percent);
}

std::vector<int> RecordedPercents() {
    std::lock_guard<std::mutex> hold(percentsLock);
    return percents;
}

void ClearRecordedPercents() {
    std::lock_guard<std::mutex> hold(percentsLock);
    percents.clear();
}

FILETIME FileTimeOf(const std::string& path) {
    FILETIME written = {};
    // FILE_FLAG_BACKUP_SEMANTICS opens folders as well.
    UniqueHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    // If the path cannot be opened, the returned time stays zero.
    if (file) GetFileTime(file.Get(), nullptr, nullptr, &written);
    return written;
}

FILETIME FixtureTime() {
    SYSTEMTIME time = {};
    time.wYear = 2001;
    time.wMonth = 2;
    time.wDay = 3;
    time.wHour = 4;
    time.wMinute = 5;
    time.wSecond = 6;
    FILETIME fileTime = {};
    SystemTimeToFileTime(&time, &fileTime);
    return fileTime;
}

// Exact equality, down to the 100-nanosecond unit.
bool SameTime(const FILETIME& a, const FILETIME& b) { return CompareFileTime(&a, &b) == 0; }
