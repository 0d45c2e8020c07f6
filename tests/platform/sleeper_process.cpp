/*
 * Starts a copy of the sleeper helper as a child process, optionally with a security descriptor
 * that leaves others unable to terminate it, and finds processes by executable name. The
 * constructor copies the helper, builds the descriptor when asked, starts the process and keeps
 * its process handle and id. Running and EndsWithin wait on that handle with a zero or a given
 * timeout. The destructor terminates the process through the same handle and waits for it to end.
 */
#include "tests/platform/sleeper_process.h"

#include <sddl.h>
#include <tlhelp32.h>

#include <memory>
#include <stdexcept>

#include "tests/support/test_support.h"

namespace {

// Everyone may wait on the process and query it, nothing more.
constexpr char kDenyTerminateDescriptor[] = "D:(A;;0x101000;;;WD)";

// Memory from ConvertStringSecurityDescriptorToSecurityDescriptorA is released with LocalFree, so
// this deleter frees the descriptor.
struct LocalMemoryFree {
    void operator()(void* memory) const { LocalFree(memory); }
};

}  // namespace

SleeperProcess::SleeperProcess(const std::string& folder, const std::string& exeName,
                               Protection protection) {
    const std::string path = CopySleeper(folder, exeName);
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (protection == Protection::DenyTerminate &&
        !ConvertStringSecurityDescriptorToSecurityDescriptorA(
            kDenyTerminateDescriptor, SDDL_REVISION_1, &descriptor, nullptr)) {
        throw std::runtime_error("cannot build the security descriptor");
    }
    // Holds the descriptor until the constructor returns or CreateProcessA's failure throws; with
    // Protection::None it holds nullptr, so nothing is freed.
    std::unique_ptr<void, LocalMemoryFree> ownedDescriptor(descriptor);
    SECURITY_ATTRIBUTES attributes = {sizeof attributes, descriptor, FALSE};

    // The path is quoted so that spaces in the folder stay in one argument; CreateProcessA may
    // write into this buffer, hence the mutable string.
    std::string commandLine = "\"" + path + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started;
    if (!CreateProcessA(path.c_str(), &commandLine[0], descriptor ? &attributes : nullptr,
                        nullptr, FALSE, 0, nullptr, nullptr, &startup, &started)) {
        throw std::runtime_error("cannot start " + path);
    }
    // Only the process handle is kept; the thread handle is closed when the constructor ends.
    UniqueHandle thread(started.hThread);
    process_.Reset(started.hProcess);
    id_ = started.dwProcessId;
}

SleeperProcess::~SleeperProcess() {
    TerminateProcess(process_.Get(), 0);
    // Waits at most 10 s after terminating, so that the object is not gone while the process still
    // runs.
    WaitForSingleObject(process_.Get(), 10000);
}

bool SleeperProcess::Running() const {
    // A zero wait that times out means the process object is not yet signaled, so the process is
    // still running.
    return WaitForSingleObject(process_.Get(), 0) == WAIT_TIMEOUT;
}

bool SleeperProcess::EndsWithin(DWORD milliseconds) const {
    return WaitForSingleObject(process_.Get(), milliseconds) == WAIT_OBJECT_0;
}

std::string CopySleeper(const std::string& folder, const std::string& exeName) {
    const std::string path = folder + "\\" + exeName;
    // A copy already there may be running, so it is used as it is.
    if (!CopyFileA(QX_SLEEPER_PATH, path.c_str(), TRUE) &&
        GetLastError() != ERROR_FILE_EXISTS) {
        throw std::runtime_error("cannot copy the sleeper to " + path);
    }
    return path;
}

std::vector<DWORD> ProcessIdsNamed(const std::string& exeName) {
    std::vector<DWORD> ids;
    UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    PROCESSENTRY32 entry;
    entry.dwSize = sizeof entry;
    // Compares the bare executable name exactly, case included, and keeps every match.
    for (BOOL more = Process32First(snapshot.Get(), &entry); more;
         more = Process32Next(snapshot.Get(), &entry)) {
        if (exeName == entry.szExeFile) ids.push_back(entry.th32ProcessID);
    }
    return ids;
}
