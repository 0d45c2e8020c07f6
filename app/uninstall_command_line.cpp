/*
 * Splits the uninstaller's command line with CommandLineToArgvW, skips the program name and fills
 * an UninstallCommandLine. The first argument not understood becomes the error. A partial
 * hand-over makes the whole command line the error, and an invalid result keeps no install folder.
 */
#include "app/uninstall_command_line.h"

#include <shellapi.h>

#include <cwchar>
#include <memory>

namespace {

constexpr wchar_t kSilent[] = L"/S";
constexpr wchar_t kResult[] = L"/RESULT=";
constexpr wchar_t kParent[] = L"/PARENT=";
constexpr wchar_t kFolder[] = L"_?=";

struct LocalFreer {
    void operator()(LPWSTR* arguments) const { LocalFree(arguments); }
};

// Compares only the prefix's length, ordinally and ignoring case, so "/result=12" matches kResult.
bool StartsWith(const std::wstring& argument, const wchar_t* prefix) {
    const std::size_t length = std::wcslen(prefix);
    return argument.size() >= length &&
           CompareStringOrdinal(argument.c_str(), static_cast<int>(length), prefix,
                                static_cast<int>(length), TRUE) == CSTR_EQUAL;
}

// A handle value in decimal; null for anything else.
HANDLE HandleValue(const std::wstring& digits) {
    // Accepts at most ten digits and no sign. "4294967296" passes the length check but is refused
    // as above 0xFFFFFFFF; zero is refused as well.
    if (digits.empty() || digits.size() > 10) return nullptr;
    unsigned long long value = 0;
    for (wchar_t c : digits) {
        if (c < L'0' || c > L'9') return nullptr;
        value = value * 10 + static_cast<unsigned>(c - L'0');
    }
    if (value == 0 || value > 0xFFFFFFFFull) return nullptr;
    return reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(value));
}

}  // namespace

UninstallCommandLine ParseUninstallCommandLine(const wchar_t* commandLine) {
    UninstallCommandLine parsed;
    int count = 0;
    // A failed split returns the default: valid, not silent and not handed over.
    const std::unique_ptr<LPWSTR, LocalFreer> arguments(CommandLineToArgvW(commandLine, &count));
    if (!arguments) return parsed;
    bool handOverSeen = false;
    for (int i = 1; i < count; ++i) {
        const std::wstring argument = arguments.get()[i];
        // The size check sends longer words that start with /S, such as "/SILENT", on to the other
        // branches.
        if (StartsWith(argument, kSilent) && argument.size() == 2) {
            parsed.silent = true;
        } else if (StartsWith(argument, kResult)) {
            parsed.resultPipe = HandleValue(argument.substr(std::wcslen(kResult)));
            handOverSeen = true;
        } else if (StartsWith(argument, kParent)) {
            parsed.starter = HandleValue(argument.substr(std::wcslen(kParent)));
            handOverSeen = true;
        } else if (StartsWith(argument, kFolder)) {
            parsed.installDir = argument.substr(std::wcslen(kFolder));
            handOverSeen = true;
        } else if (parsed.Valid()) {
            parsed.unknownArgument = argument;
        }
    }
    const bool handOverWhole =
        parsed.resultPipe != nullptr && parsed.starter != nullptr && !parsed.installDir.empty();
    if (parsed.Valid() && handOverSeen && !handOverWhole) {
        parsed.unknownArgument = commandLine;
    }
    if (!parsed.Valid()) parsed.installDir.clear();
    return parsed;
}
