#include "tests/stand_ins/call_log.h"

#include <windows.h>
#include <shlobj.h>

#include <cstdlib>
#include <cstring>

#include "platform/unique_handle.h"

std::string EnvironmentText(const char* name) {
    char value[1024];
    DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
    // A length of 0 means unset or empty. A length of at least the buffer size means the value
    // needs more than 1024 bytes, and it is then given as empty.
    if (length == 0 || length >= sizeof value) return {};
    return std::string(value, length);
}

unsigned long EnvironmentMilliseconds(const char* name) {
    // strtoul reads the leading digits: "250ms" gives 250, while "" or "ms" give 0.
    return std::strtoul(EnvironmentText(name).c_str(), nullptr, 10);
}

std::string CommonAppDataFolder() {
    char folder[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathA(nullptr, CSIDL_COMMON_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder)))
        return {};
    return folder;
}

namespace {

std::string CallLogPath() {
    std::string path = EnvironmentText("QX_CALL_LOG");
    if (!path.empty()) return path;
    std::string folder = CommonAppDataFolder();
    if (folder.empty()) return {};
    folder += "\\QuxlanSample";
    // The result is ignored because the folder usually exists already; any other problem shows up
    // when the log is opened.
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder + "\\calls.log";
}

std::string OwnFileName() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    const char* name = std::strrchr(path, '\\');
    // Keeps the part after the last backslash, or the whole path when there is none.
    return name ? name + 1 : path;
}

std::string CurrentFolder() {
    char folder[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, folder);
    return folder;
}

}  // namespace

bool AppendCallLog() {
    std::string path = CallLogPath();
    if (path.empty()) return false;
    std::string line = OwnFileName() + "\t" + GetCommandLineA() + "\t" + CurrentFolder() + "\r\n";
    // Append access alone makes every write land at the end, so programs
    // started side by side never overwrite each other's lines.
    UniqueHandle log(CreateFileA(path.c_str(), FILE_APPEND_DATA,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!log) return false;
    DWORD written = 0;
    // True only when the whole line went out in this single write.
    return WriteFile(log.Get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr) &&
           written == line.size();
}
