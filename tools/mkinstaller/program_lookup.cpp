/*
 * Resolves a program name the way a shell does. A name containing a slash is used as given;
 * otherwise each PATH folder is tried in order for an executable regular file.
 */
#include "program_lookup.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace mkinstaller {
namespace {

bool isExecutableFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

Result<std::string> findProgram(const std::string& name) {
    // Returned without any check.
    if (name.find('/') != std::string::npos) return name;

    const char* pathVariable = std::getenv("PATH");
    std::string_view remaining = pathVariable ? pathVariable : "";
    while (!remaining.empty()) {
        const auto colon = remaining.find(':');
        std::string_view folder = remaining.substr(0, colon);
        remaining = colon == std::string_view::npos ? std::string_view{} : remaining.substr(colon + 1);
        // An empty PATH element means the current folder, so '/usr/bin::/bin' tries /usr/bin, then
        // ., then /bin.
        if (folder.empty()) folder = ".";

        const std::string candidate = std::string(folder) + "/" + name;
        if (isExecutableFile(candidate)) return candidate;
    }
    return Error{"'" + name + "' was not found in PATH"};
}

}  // namespace mkinstaller
