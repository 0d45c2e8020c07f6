/*
 * Finds and stops the product's programs before removal. ProductProgramNames merges the configured
 * kill list with the product's own program, dropping repeats without regard to case.
 * RunningProductPrograms asks IsProcessRunning about each name. StopProductPrograms terminates
 * every matching process found in a process snapshot, then polls until none runs or the wait is
 * spent.
 */
#include "actions/running_product.h"

#include <windows.h>
#include <tlhelp32.h>

#include "config/ini_info_manager.h"
#include "platform/ansi_text.h"
#include "platform/process_utils.h"
#include "platform/text_utils.h"
#include "platform/unique_handle.h"

namespace {

constexpr DWORD kPollMs = 100;

bool SameName(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

bool Listed(const std::vector<std::string>& names, const std::string& name) {
    for (const std::string& known : names) {
        // Both names are widened before they are compared, so the case-insensitive ordinal
        // comparison runs on the wide form.
        if (SameName(WidenAnsi(known), WidenAnsi(name))) return true;
    }
    return false;
}

// Terminates every process named like one of `names`, letter case ignored.
void TerminateNamed(const std::vector<std::string>& names) {
    UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    // Without a snapshot nothing is terminated, but the caller's poll still reports whether
    // anything runs.
    if (!snapshot) return;
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more;
         more = Process32NextW(snapshot.Get(), &entry)) {
        if (!Listed(names, NarrowToAnsi(entry.szExeFile))) continue;
        UniqueHandle process(OpenProcess(PROCESS_TERMINATE, FALSE, entry.th32ProcessID));
        // A process that cannot be opened for termination is skipped silently, and the later poll
        // shows it still running.
        if (process) TerminateProcess(process.Get(), 0);
    }
}

}  // namespace

std::vector<std::string> ProductProgramNames() {
    std::vector<std::string> names;
    for (const std::string& name : SplitString(FindSectionValue("KILL_PROGRESS", "Progress"), ";")) {
        if (!name.empty() && !Listed(names, name)) names.push_back(name);
    }
    const std::string product = FindSectionValue("QUXLAN_INFO", "DisplayIcon");
    if (!product.empty() && !Listed(names, product)) names.push_back(product);
    return names;
}

std::vector<std::string> RunningProductPrograms() {
    std::vector<std::string> running;
    for (const std::string& name : ProductProgramNames()) {
        if (IsProcessRunning(name)) running.push_back(name);
    }
    return running;
}

bool StopProductPrograms(unsigned waitMs) {
    TerminateNamed(ProductProgramNames());
    // Each check comes before the sleep, so a zero wait still checks once. With waitMs 250 the
    // checks come at 0, 100, 200 and 300 ms, and the last one returns false if anything still
    // runs.
    for (unsigned waited = 0;; waited += kPollMs) {
        if (RunningProductPrograms().empty()) return true;
        if (waited >= waitMs) return false;
        Sleep(kPollMs);
    }
}
