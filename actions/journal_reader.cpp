/*
 * Reads an install folder's journal file into memory and turns it into InstalledItems.
 * ReadJournalFile reads the file whole and hands the bytes to ParseJournal. ReadInstalledItems
 * builds the path with InstallJournalPath, maps an open failure or an unusable journal onto
 * JournalReadResult, and otherwise collects the items.
 */
#include "actions/journal_reader.h"

#include <windows.h>

#include "actions/installed_items.h"
#include "actions/journal_items.h"
#include "platform/unique_handle.h"

namespace {
constexpr wchar_t kJournalFileName[] = L"InstallJournal.qxj";
}  // namespace

bool ReadJournalFile(const std::wstring& path, ParsedJournal& journal) {
    // Write sharing lets the journal be opened while another handle has it open for writing.
    UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    std::string bytes;
    char buffer[64 * 1024];
    DWORD read = 0;
    // Read to the end rather than trust the size the file claims.
    while (ReadFile(file.Get(), buffer, sizeof buffer, &read, nullptr) && read != 0) {
        bytes.append(buffer, read);
    }
    journal = ParseJournal(bytes.data(), bytes.size());
    return true;
}

std::wstring InstallJournalPath(const std::wstring& installDir) {
    std::wstring path = installDir;
    // C:\App becomes C:\App\InstallJournal.qxj; an empty folder gives the bare file name.
    if (!path.empty() && path.back() != L'\\' && path.back() != L'/') path += L'\\';
    return path + kJournalFileName;
}

JournalReadResult ReadInstalledItems(const std::wstring& installDir, InstalledItems& items) {
    items = InstalledItems();
    ParsedJournal journal;
    if (!ReadJournalFile(InstallJournalPath(installDir), journal)) {
        const DWORD error = GetLastError();
        // Any other open failure, such as denied access, counts as Unreadable.
        const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        return missing ? JournalReadResult::Missing : JournalReadResult::Unreadable;
    }
    // Foreign and Newer journals both report Unreadable, with items left empty.
    if (journal.status != JournalParseStatus::Read) return JournalReadResult::Unreadable;
    items = CollectInstalledItems(journal.records);
    return JournalReadResult::Read;
}
