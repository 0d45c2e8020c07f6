#include "config/payload_locator.h"

#include <windows.h>

#include <cstdio>
#include <memory>

#include "config/ini_info_manager.h"
#include "config/payload_probe.h"

std::int64_t FindPayloadStart(const std::string& filePath) {
    const std::string flag = FindSectionValue("OFFSET_FLAG", "flag");
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(filePath.c_str(), "rb"),
                                                         &std::fclose);
    if (!file) return 0;
    return ProbePayloadHeader(file.get(), flag).archiveStart;
}

std::string OwnModulePath() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
}
