/*
 * Wraps the wide Win32 file calls used by the extraction layer and adds path handling on top of
 * them. It recognises drive and share roots, checks whether a path exists (alternate data streams
 * included), makes nested folders without stepping into a root, and deletes files, falling back to
 * removal at the next restart. The private helpers parse paths as plain strings; only IsFolder,
 * FindsEntry and StreamExists look at the disk.
 */
#include "extract/file_system.h"

#include "extract/library.h"
#include "platform/unique_handle.h"

namespace {

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

bool HasDriveLetter(const std::wstring& path) {
    return path.size() >= 2 && path[1] == L':' &&
           ((path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z'));
}

// Where the separator after a share root's share name stands (or would).
std::size_t ShareNameEnd(const std::wstring& path) {
    // The server name starts after the two leading separators. Example: "\\srv\share\x" gives
    // serverEnd 5 and shareEnd 11; an empty server ("\\\share") or an empty share ("\\srv\\x")
    // gives npos.
    const std::size_t serverEnd = path.find_first_of(L"\\/", 2);
    if (serverEnd == std::wstring::npos || serverEnd == 2) return std::wstring::npos;
    const std::size_t shareEnd = path.find_first_of(L"\\/", serverEnd + 1);
    if (shareEnd == serverEnd + 1) return std::wstring::npos;
    // With no separator after the share name, the name runs to the end, so the path's size is
    // returned.
    return shareEnd == std::wstring::npos ? path.size() : shareEnd;
}

bool IsUncPath(const std::wstring& path) {
    return path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]);
}

// "X:\" as a whole.
bool IsDriveRoot(const std::wstring& path) {
    return path.size() == 3 && HasDriveLetter(path) && IsSeparator(path[2]);
}

// "\\server\share", with or without one trailing separator.
bool IsShareRoot(const std::wstring& path) {
    if (!IsUncPath(path)) return false;
    const std::size_t end = ShareNameEnd(path);
    // Example: "\\srv\share" has end 11 equal to its size, and "\\srv\share\" has end+1 equal to
    // its size 12, so both are roots; "\\srv\share\x" is not.
    return end != std::wstring::npos && (end == path.size() || end + 1 == path.size());
}

// The drive ("X:" or "X:\") or share ("\\server\share\") part that no
// folder creation may enter.
std::size_t RootPrefixLength(const std::wstring& path) {
    // Example: "C:\a\b" gives 3 and "C:a" gives 2.
    if (HasDriveLetter(path)) return path.size() >= 3 && IsSeparator(path[2]) ? 3 : 2;
    if (IsUncPath(path)) {
        const std::size_t end = ShareNameEnd(path);
        // A malformed share path counts as all root, so CreateFolderWithParents never climbs into
        // it: any cut is then shorter than rootLength.
        if (end == std::wstring::npos) return path.size();
        // Example: "\\srv\share\a" gives 12, just past the separator at index 11.
        return end < path.size() ? end + 1 : end;
    }
    return 0;
}

bool IsFolder(const std::wstring& path) {
    const DWORD attributes = GetPathAttributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool FindsEntry(const std::wstring& path) {
    WIN32_FIND_DATAW entry;
    UniqueFindHandle search(FindFirstFileW(path.c_str(), &entry));
    // Only whether the search opens matters; the handle is closed when search goes out of scope.
    return search.Valid();
}

using FindFirstStreamFunction = HANDLE(WINAPI*)(LPCWSTR, STREAM_INFO_LEVELS, LPVOID, DWORD);
using FindNextStreamFunction = BOOL(WINAPI*)(HANDLE, LPVOID);

struct StreamSearch {
    FindFirstStreamFunction findFirst;
    FindNextStreamFunction findNext;
};

// Looked up once: systems before Vista lack both.
const StreamSearch& StreamSearchFunctions() {
    // A function-local static is initialised once, and C++11 makes that thread-safe;
    // GetProcAddress gives null where kernel32 lacks an export.
    static const StreamSearch functions = [] {
        HMODULE kernel = GetModuleHandleA("kernel32.dll");
        return StreamSearch{
            FunctionFromProc<FindFirstStreamFunction>(GetProcAddress(kernel, "FindFirstStreamW")),
            FunctionFromProc<FindNextStreamFunction>(GetProcAddress(kernel, "FindNextStreamW"))};
    }();
    return functions;
}

bool EndsWithDataType(const std::wstring& name) {
    static const wchar_t kDataType[] = L":$DATA";
    const std::size_t length = sizeof kDataType / sizeof kDataType[0] - 1;
    // Compares only the last six characters without regard to case, so ":s:$data" matches as well.
    return name.size() >= length && lstrcmpiW(name.c_str() + name.size() - length, kDataType) == 0;
}

// `colon` splits "file:stream"; the file must exist and have that stream.
bool StreamExists(const std::wstring& path, std::size_t colon) {
    const std::wstring file = path.substr(0, colon);
    if (!FindsEntry(file)) return false;
    const StreamSearch& search = StreamSearchFunctions();
    if (search.findFirst == nullptr || search.findNext == nullptr) return false;

    // wanted starts at the colon. Example: "f.txt:s" gives ":s", which is completed to ":s:$DATA",
    // the form that cStreamName reports.
    std::wstring wanted = path.substr(colon);
    if (!EndsWithDataType(wanted)) wanted += L":$DATA";
    WIN32_FIND_STREAM_DATA stream;
    UniqueFindHandle streams(
        search.findFirst(file.c_str(), FindStreamInfoStandard, &stream, 0));
    if (!streams.Valid()) return false;
    do {
        if (lstrcmpiW(stream.cStreamName, wanted.c_str()) == 0) return true;
    } while (search.findNext(streams.Get(), &stream));
    return false;
}

}  // namespace

DWORD GetPathAttributes(const std::wstring& path) {
    return GetFileAttributesW(path.c_str());
}

bool SetPathAttributes(const std::wstring& path, DWORD attributes) {
    return SetFileAttributesW(path.c_str(), attributes) != 0;
}

bool PathExists(const std::wstring& path) {
    const std::size_t separator = path.find_last_of(L"\\/");
    // componentStart is where the last component begins; a bare "X:" prefix is skipped so that the
    // drive's colon is not taken for a stream. Example: "C:\d\f.txt:s" finds its colon at 10 and
    // checks stream "s", while "C:f" finds no colon.
    std::size_t componentStart = separator == std::wstring::npos ? 0 : separator + 1;
    if (separator == std::wstring::npos && HasDriveLetter(path)) componentStart = 2;
    const std::size_t colon = path.find(L':', componentStart);
    // A colon in the last position, as in "f.txt:", names no stream, so the path goes to the plain
    // lookup.
    if (colon != std::wstring::npos && colon + 1 < path.size()) return StreamExists(path, colon);

    // A bare root gives no entry to FindFirstFileW, so roots are checked by their folder attribute
    // instead.
    if (IsDriveRoot(path) || IsShareRoot(path)) return IsFolder(path);
    return FindsEntry(path);
}

bool CreateFolder(const std::wstring& path) {
    if (CreateDirectoryW(path.c_str(), nullptr)) return true;
    // ERROR_ALREADY_EXISTS may mean a folder or a file. The attributes tell which, and for a file
    // the error is set again, so the caller still sees it after the attribute lookup.
    if (GetLastError() != ERROR_ALREADY_EXISTS) return false;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return true;
    SetLastError(ERROR_ALREADY_EXISTS);
    return false;
}

bool CreateFolderWithParents(const std::wstring& path) {
    if (IsFolder(path)) return true;
    // A drive root that is not there cannot be made, so the call fails at once.
    if (IsDriveRoot(path)) return false;
    std::wstring folder = path;
    // One trailing separator is dropped, so that cutting and rebuilding components works on a
    // clean path.
    if (!folder.empty() && IsSeparator(folder.back())) folder.pop_back();
    const std::size_t rootLength = RootPrefixLength(folder);

    // Climb until a folder can be made or is there.
    std::wstring made = folder;
    // Each failure strips the last component, and a file in the way stops the climb. Example:
    // "C:\a\b\c" with only "C:\" present tries c, then b, then makes "C:\a"; a cut at 2 would fall
    // below rootLength 3 and fail.
    while (!CreateFolder(made)) {
        if (GetLastError() == ERROR_ALREADY_EXISTS) return false;
        const std::size_t cut = made.find_last_of(L"\\/");
        if (cut == std::wstring::npos || cut == 0 || cut < rootLength) return false;
        made.resize(cut);
    }
    // Then make each deeper component in turn.
    while (made.size() < folder.size()) {
        // The next separator after made's end marks the next component, and npos takes the whole
        // folder. Example: from "C:\a" this makes "C:\a\b", then "C:\a\b\c".
        const std::size_t next = folder.find_first_of(L"\\/", made.size() + 1);
        made = folder.substr(0, next);
        if (!CreateFolder(made)) return false;
    }
    return true;
}

bool DeleteFileAt(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // A read-only file refuses deletion, so its flag is cleared first; if the deletion then fails,
    // the flag stays cleared.
    if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) &&
        (attributes & FILE_ATTRIBUTE_READONLY)) {
        if (!SetFileAttributesW(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY)) return false;
    }
    return DeleteFileW(path.c_str()) != 0;
}

bool MovePath(const std::wstring& from, const std::wstring& to) {
    // Flags 0: an existing target is not replaced, and nothing is copied to another volume.
    return MoveFileExW(from.c_str(), to.c_str(), 0) != 0;
}

bool DeleteFileNowOrAtRestart(const std::wstring& path) {
    if (DeleteFileAt(path)) return true;
    // When nothing is at the path any more, no deletion at restart is registered and false is
    // returned.
    if (GetPathAttributes(path) == INVALID_FILE_ATTRIBUTES) return false;
    // A null target with MOVEFILE_DELAY_UNTIL_REBOOT registers the path for deletion when Windows
    // next starts.
    return MoveFileExW(path.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT) != 0;
}
