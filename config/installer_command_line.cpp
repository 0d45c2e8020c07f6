/*
 * Walks a wide command line left to right: it skips the program name, then reads blank-separated
 * arguments, setting a flag for each known switch and stopping at /D=, which takes the rest of the
 * line. The first unknown or malformed argument is stored in badArgument. The loop runs only while
 * that is empty, so parsing ends there.
 */
#include "config/installer_command_line.h"

#include <cwctype>

namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

bool StartsWithNoCase(const std::wstring& text, std::size_t at, const wchar_t* prefix) {
    for (std::size_t i = 0; prefix[i] != L'\0'; ++i) {
        if (at + i >= text.size() ||
            std::towupper(text[at + i]) != std::towupper(static_cast<wint_t>(prefix[i]))) {
            return false;
        }
    }
    return true;
}

bool EqualsNoCase(const std::wstring& text, const wchar_t* word) {
    return StartsWithNoCase(text, 0, word) &&
           text.size() == std::char_traits<wchar_t>::length(word);
}

// Past the program name: quoted up to its closing quote, else up to a blank.
std::size_t SkipProgramName(const std::wstring& line) {
    std::size_t at = 0;
    if (!line.empty() && line[0] == L'"') {
        at = line.find(L'"', 1);
        // An unclosed quote makes the whole line the program name, leaving no arguments.
        return at == std::wstring::npos ? line.size() : at + 1;
    }
    while (at < line.size() && !IsBlank(line[at])) ++at;
    return at;
}

// One argument up to the next blank outside quotes; the quotes go.
std::wstring ReadArgument(const std::wstring& line, std::size_t& at, bool& quoted) {
    std::wstring argument;
    bool inQuotes = false;
    quoted = false;
    // `a"b c"d` reads as `ab cd`: quotes toggle blank handling and are dropped.
    for (; at < line.size() && (inQuotes || !IsBlank(line[at])); ++at) {
        if (line[at] == L'"') {
            inQuotes = !inQuotes;
            quoted = true;
        } else {
            argument += line[at];
        }
    }
    return argument;
}

// "C:\..." or "\\server\share...": a folder that does not depend on where
// the installer was started.
bool IsAbsoluteFolder(const std::wstring& path) {
    // "C:" and "C:x" fail for lack of "\", and a bare "\\" is no share.
    const bool drive = path.size() >= 3 && std::iswalpha(path[0]) && path[1] == L':' &&
                       path[2] == L'\\';
    const bool share = path.size() > 2 && path[0] == L'\\' && path[1] == L'\\';
    return drive || share;
}

std::wstring TrimTrailingBlanks(std::wstring text) {
    while (!text.empty() && IsBlank(text.back())) text.pop_back();
    return text;
}

}  // namespace

InstallerCommandLine ParseInstallerCommandLine(const std::wstring& commandLine) {
    InstallerCommandLine parsed;
    std::size_t at = SkipProgramName(commandLine);
    while (parsed.Valid()) {
        while (at < commandLine.size() && IsBlank(commandLine[at])) ++at;
        if (at >= commandLine.size()) break;
        if (StartsWithNoCase(commandLine, at, L"/D=")) {
            // The rest of the line, blanks and all: nothing may follow it.
            std::wstring folder = TrimTrailingBlanks(commandLine.substr(at + 3));
            // `/D="C:\a b"` loses its outer quotes; a lone `""` is kept and then fails the checks
            // below.
            if (folder.size() > 2 && folder.front() == L'"' && folder.back() == L'"') {
                folder = folder.substr(1, folder.size() - 2);
            }
            if (IsAbsoluteFolder(folder) && folder.find(L'"') == std::wstring::npos) {
                parsed.installDir = folder;
            } else {
                // The error text is the /D= argument itself, up to the end of the line.
                parsed.badArgument = TrimTrailingBlanks(commandLine.substr(at));
            }
            break;
        }
        bool quoted = false;
        const std::wstring argument = ReadArgument(commandLine, at, quoted);
        // Quoted as a whole or after "=", as PowerShell and Wine quote an
        // argument with blanks; still the last one.
        if (quoted && StartsWithNoCase(argument, 0, L"/D=") &&
            IsAbsoluteFolder(argument.substr(3)) &&
            TrimTrailingBlanks(commandLine.substr(at)).empty()) {
            parsed.installDir = argument.substr(3);
            break;
        }
        if (EqualsNoCase(argument, L"/S")) {
            parsed.silent = true;
        } else if (EqualsNoCase(argument, L"/NODESKTOP")) {
            parsed.noDesktop = true;
        } else if (EqualsNoCase(argument, L"/NOQUICKLAUNCH")) {
            parsed.noQuickLaunch = true;
        } else if (EqualsNoCase(argument, L"/NOAUTORUN")) {
            parsed.noAutoRun = true;
        } else if (StartsWithNoCase(argument, 0, L"/LOG=") && argument.size() > 5) {
            parsed.logFile = argument.substr(5);
        } else {
            // Quotes are put back around a quoted argument, and an empty `""` is shown as such
            // rather than as nothing.
            parsed.badArgument = quoted ? L"\"" + argument + L"\"" : argument;
            if (parsed.badArgument.empty()) parsed.badArgument = L"\"\"";
        }
    }
    return parsed;
}
