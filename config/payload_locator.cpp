#include "config/payload_locator.h"

#include <windows.h>

#include <cstdio>
#include <memory>

#include "config/ini_info_manager.h"
#include "config/payload_probe.h"

std::int64_t FindPayloadStart(const std::wstring& filePath) {
    const std::string flag = FindSectionValue("OFFSET_FLAG", "flag");
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(_wfopen(filePath.c_str(), L"rb"),
                                                         &std::fclose);
    if (!file) return 0;
    return ProbePayloadHeader(file.get(), flag).archiveStart;
}

std::wstring OwnModulePath() {
    // Wide: the folder the installer was started from may hold characters
    // that no ANSI code page has.
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}
