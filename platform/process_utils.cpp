#include "platform/process_utils.h"

#include <windows.h>
#include <tlhelp32.h>

#include <vector>

#include "platform/ansi_text.h"
#include "platform/unique_handle.h"

namespace {

// Rights that KillProcessesByName asks for: terminate, virtual-memory
// operations, synchronise.
constexpr DWORD kKillAccess = PROCESS_TERMINATE | PROCESS_VM_OPERATION | SYNCHRONIZE;

// Compares as UTF-16 so that a trail byte of a double-byte character is never
// taken for an ASCII letter.
bool EqualIgnoringCase(const std::wstring& wideLeft, const std::string& right) {
    const std::wstring wideRight = WidenAnsi(right);
    return CompareStringOrdinal(wideLeft.c_str(), static_cast<int>(wideLeft.size()),
                                wideRight.c_str(), static_cast<int>(wideRight.size()),
                                TRUE) == CSTR_EQUAL;
}

// Calls visit(entry) for every process of a fresh snapshot until it returns
// false. False when the snapshot cannot be taken or walked.
template <typename Visit>
bool WalkProcesses(Visit visit) {
    UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) return false;
    PROCESSENTRY32W entry;
    entry.dwSize = sizeof entry;
    if (!Process32FirstW(snapshot.Get(), &entry)) return false;
    do {
        if (!visit(entry)) break;
    } while (Process32NextW(snapshot.Get(), &entry));
    return true;
}

bool Terminate(DWORD processId) {
    UniqueHandle process(OpenProcess(kKillAccess, FALSE, processId));
    return process && TerminateProcess(process.Get(), 0);
}

}  // namespace

bool IsProcessRunning(const std::string& name) {
    if (name.empty()) return false;
    bool found = false;
    WalkProcesses([&](const PROCESSENTRY32W& entry) {
        found = EqualIgnoringCase(entry.szExeFile, name);
        return !found;
    });
    return found;
}

bool KillProcessesByName(const std::string& name) {
    if (name.empty()) return false;
    bool allTerminated = true;
    const std::wstring wideName = WidenAnsi(name);
    WalkProcesses([&](const PROCESSENTRY32W& entry) {
        if (wideName != entry.szExeFile) return true;
        allTerminated = Terminate(entry.th32ProcessID);
        return allTerminated;
    });
    return allTerminated;
}

bool StartProgram(const std::string& commandLine) {
    // CreateProcess may write into the command line, so it gets its own copy.
    const std::wstring wide = WidenAnsi(commandLine);
    std::vector<wchar_t> line(wide.begin(), wide.end());
    line.push_back(L'\0');
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION started;
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &started)) {
        return false;
    }
    // The child runs on alone: its handles are closed at once.
    UniqueHandle thread(started.hThread);
    UniqueHandle process(started.hProcess);
    return true;
}
