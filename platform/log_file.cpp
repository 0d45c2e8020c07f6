/*
 * Keeps one log file open behind a lock. Open creates or empties the file and writes the
 * byte-order mark, and each Write adds a UTF-8 line with a time stamp in front. Both take the same
 * lock, so lines from different threads never interleave.
 */
#include "platform/log_file.h"

#include <windows.h>

#include <cwchar>

#include "platform/ansi_text.h"

namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// True only when WriteFile succeeds and every byte went out.
bool WriteBytes(HANDLE file, const std::string& bytes) {
    DWORD written = 0;
    return WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

std::wstring TimeStamp() {
    SYSTEMTIME now = {};
    GetLocalTime(&now);
    wchar_t text[32] = {};
    std::swprintf(text, sizeof text / sizeof text[0], L"%04u-%02u-%02u %02u:%02u:%02u.%03u ",
                  now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond,
                  now.wMilliseconds);
    return text;
}

}  // namespace

bool CLogFile::Open(const std::wstring& path) {
    CriticalSectionGuard guard(lock_);
    file_ = UniqueHandle(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                     CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file_) return false;
    // A file whose mark could not be written is not kept open, so IsOpen then reports false.
    if (!WriteBytes(file_.Get(), kByteOrderMark)) file_ = UniqueHandle();
    return file_.Valid();
}

void CLogFile::Write(const std::wstring& line) {
    CriticalSectionGuard guard(lock_);
    if (file_) WriteBytes(file_.Get(), Utf8FromWide(TimeStamp() + line + L"\r\n"));
}
