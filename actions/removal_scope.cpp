/*
 * Decides whether a path named in a journal lies where the uninstaller may remove it. FullPath
 * brings paths to full form, dropping doubled and trailing backslashes, and paths are compared
 * without regard to letter case. LiesInsideFolder checks a prefix and then refuses any reparse
 * point on the way down. IsOurLinkPlace accepts a ".lnk" file lying right in one of the shell link
 * folders that LinkPlaces gathers. OriginalName strips the ".<digits>.qxold" set-aside ending,
 * which IsSetAside and the start-menu check rely on.
 */
#include "actions/removal_scope.h"

#include <windows.h>
#include <shlobj.h>

#include <cwchar>
#include <cwctype>
#include <vector>

#include "platform/ansi_text.h"
#include "platform/shell_folders.h"

namespace {

constexpr wchar_t kStartMenuProductFolder[] = L"\\VERezodadod";
constexpr wchar_t kSetAsideExtension[] = L".qxold";

std::wstring FullPath(const std::wstring& path) {
    if (path.empty()) return {};
    // The first call asks for the buffer size, NUL included. The second fills the buffer and
    // returns the length without the NUL, so a result of needed or more means the buffer did not
    // fit.
    const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return {};
    std::wstring full(needed, L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), needed, &full[0], nullptr);
    if (length == 0 || length >= needed) return {};
    full.resize(length);
    // "a\\b" names the same place as "a\b".
    std::wstring collapsed;
    for (wchar_t c : full) {
        // The size check keeps a leading "\\" pair, because the first two backslashes are pushed
        // while the string holds fewer than three characters; "C:\a\\b" becomes "C:\a\b".
        if (c == L'\\' && !collapsed.empty() && collapsed.back() == L'\\' && collapsed.size() > 2) {
            continue;
        }
        collapsed.push_back(c);
    }
    while (collapsed.size() > 3 && collapsed.back() == L'\\') collapsed.pop_back();
    return collapsed;
}

bool SameText(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

bool IsLink(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // Any reparse point counts, junctions and symbolic links alike; a path whose attributes cannot
    // be read counts as no link.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

std::wstring ParentOf(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L'\\');
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

std::vector<std::wstring> LinkPlaces() {
    std::vector<std::wstring> places;
    const int folders[] = {CSIDL_DESKTOPDIRECTORY, CSIDL_COMMON_DESKTOPDIRECTORY,
                           CSIDL_PROGRAMS,         CSIDL_COMMON_PROGRAMS,
                           CSIDL_STARTUP,          CSIDL_COMMON_STARTUP};
    // A shell folder that cannot be named is skipped, and the "VERezodadod" product folder is
    // added right after each programs folder.
    for (int csidl : folders) {
        const std::string folder = SpecialFolderPath(csidl);
        if (folder.empty()) continue;
        places.push_back(FullPath(WidenAnsi(folder)));
        if (csidl == CSIDL_PROGRAMS || csidl == CSIDL_COMMON_PROGRAMS) {
            places.push_back(places.back() + kStartMenuProductFolder);
        }
    }
    std::string quickLaunch;
    if (GetQuickLaunchFolder(quickLaunch)) places.push_back(FullPath(WidenAnsi(quickLaunch)));
    return places;
}

// The path without the set-aside ending, or the path as it is.
std::wstring OriginalName(const std::wstring& path) {
    // "x.lnk.3.qxold" gives "x.lnk"; "x.qxold" and "x.a3.qxold" stay as they are, because one or
    // more digits must come right after a dot.
    const std::size_t extension = std::wcslen(kSetAsideExtension);
    if (path.size() <= extension ||
        !SameText(path.substr(path.size() - extension), kSetAsideExtension)) {
        return path;
    }
    const std::size_t digitsEnd = path.size() - extension;
    std::size_t dot = digitsEnd;
    while (dot > 0 && iswdigit(path[dot - 1])) --dot;
    // dot == 0 rejects a name made only of digits before the ending, since that would leave no
    // original name.
    if (dot == digitsEnd || dot == 0 || path[dot - 1] != L'.') return path;
    return path.substr(0, dot - 1);
}

}  // namespace

// A path is set aside exactly when stripping the ending changes it.
bool IsSetAside(const std::wstring& path) { return OriginalName(path) != path; }

bool IsOurStartMenuFolderSetAside(const std::wstring& path) {
    if (!IsSetAside(path)) return false;
    // The original name is what gets compared, so "...\VERezodadod.2.qxold" matches a programs
    // folder's product folder.
    const std::wstring original = FullPath(OriginalName(path));
    for (int csidl : {CSIDL_PROGRAMS, CSIDL_COMMON_PROGRAMS}) {
        const std::string programs = SpecialFolderPath(csidl);
        if (!programs.empty() &&
            SameText(original, FullPath(WidenAnsi(programs)) + kStartMenuProductFolder)) {
            return true;
        }
    }
    return false;
}

bool LiesInsideFolder(const std::wstring& path, const std::wstring& folder, bool folderItself) {
    const std::wstring full = FullPath(path);
    const std::wstring root = FullPath(folder);
    if (full.empty() || root.empty()) return false;
    if (SameText(full, root)) return folderItself;
    // A separator is added to the prefix so that "C:\App" does not take in "C:\Apple\x".
    const std::wstring prefix = root.back() == L'\\' ? root : root + L'\\';
    if (full.size() <= prefix.size() || !SameText(full.substr(0, prefix.size()), prefix)) {
        return false;
    }
    // Only the folders strictly between the root and the path are checked. For root "C:\App" and
    // path "C:\App\a\b", that is just "C:\App\a"; the path's own last part is not checked.
    for (std::wstring step = ParentOf(full); step.size() >= prefix.size(); step = ParentOf(step)) {
        if (IsLink(step)) return false;
    }
    return true;
}

bool IsOurLinkPlace(const std::wstring& path) {
    const std::wstring full = FullPath(OriginalName(path));
    // At least one character must come before ".lnk". The set-aside ending is dropped first, so
    // "a.lnk.1.qxold" qualifies.
    if (full.size() < 5 || !SameText(full.substr(full.size() - 4), L".lnk")) return false;
    const std::wstring parent = ParentOf(full);
    // The link must sit directly in a place, not below it, and LinkPlaces is gathered again on
    // every call.
    for (const std::wstring& place : LinkPlaces()) {
        if (!place.empty() && SameText(parent, place)) return true;
    }
    return false;
}
