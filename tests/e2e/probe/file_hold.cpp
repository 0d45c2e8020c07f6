/*
 * Keeps a file open with no sharing and polls every 50 ms for a marker file, so a test can watch
 * other code meet a locked file.
 */
#include "tests/e2e/probe/file_hold.h"

#include <windows.h>

#include "platform/unique_handle.h"
#include "tests/e2e/probe/text_output.h"

namespace {

constexpr DWORD kReleaseCheckMs = 50;

bool Exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

bool HoldFileUntilReleased(const std::wstring& path, const std::wstring& releaseMarker) {
    UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    PrintLine(L"held");
    while (!Exists(releaseMarker)) Sleep(kReleaseCheckMs);
    return true;
}
