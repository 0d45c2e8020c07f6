// The input is an earlier version's DeleteFile.xml.

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "actions/delete_list_reader.h"

namespace {

// Drive and separator, or two separators: nothing else may reach the deletes.
bool IsFullPath(const std::string& path) {
    const auto separator = [](char c) { return c == '\\' || c == '/'; };
    // Fewer than three characters can hold neither prefix, and this check also keeps path[2] in
    // range.
    if (path.size() < 3) return false;
    const bool driveRooted =
        std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' && separator(path[2]);
    return driveRooted || (separator(path[0]) && separator(path[1]));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DeleteListPaths paths;
    const bool parsed = ParseDeleteList(reinterpret_cast<const char*>(data), size, paths);
    // A rejected file must leave both lists empty, so that nothing from it can reach the deletes.
    if (!parsed && (!paths.files.empty() || !paths.folders.empty())) std::abort();
    // Every kept file and folder must start with a drive or a double separator, or the run aborts.
    for (const std::string& file : paths.files) {
        if (!IsFullPath(file)) std::abort();
    }
    for (const std::string& folder : paths.folders) {
        if (!IsFullPath(folder)) std::abort();
    }
    return 0;
}
