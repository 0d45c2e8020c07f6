/*
 * Checks the folders involved in packaging with POSIX calls. It confirms that the product folder
 * exists, is a folder and has at least one entry, and returns its canonical path. It refuses an
 * output folder inside it, and finds which of its files matches a name regardless of letter case.
 * DirectoryHandle closes the open directory on every return.
 */
#include "product_folder.h"

#include <dirent.h>
#include <stdlib.h>
#include <strings.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace mkinstaller {
namespace {

struct DirectoryCloser {
    void operator()(DIR* directory) const { ::closedir(directory); }
};
using DirectoryHandle = std::unique_ptr<DIR, DirectoryCloser>;

bool isDotOrDotDot(const char* name) { return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0; }

}  // namespace

Result<std::string> checkProductFolder(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return systemError("product folder '" + path + "'", errno);
    if (!S_ISDIR(info.st_mode)) return Error{"product folder '" + path + "' is not a folder"};

    DirectoryHandle directory(::opendir(path.c_str()));
    if (!directory) return systemError("cannot read product folder '" + path + "'", errno);
    bool empty = true;
    // readdir returns null both at the end and on an error; clearing errno first tells the two
    // apart.
    errno = 0;
    while (const dirent* entry = ::readdir(directory.get())) {
        if (!isDotOrDotDot(entry->d_name)) {
            empty = false;
            break;
        }
    }
    if (errno != 0) return systemError("cannot read product folder '" + path + "'", errno);
    if (empty) return Error{"product folder '" + path + "' is empty"};

    // realpath with a null buffer allocates the result, which is copied into the string and then
    // freed.
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) return systemError("cannot resolve product folder '" + path + "'", errno);
    std::string canonical(resolved);
    ::free(resolved);
    return canonical;
}

Status checkOutputOutsideProduct(const std::string& outputFolder, const std::string& productFolder) {
    // A plain prefix is not enough: '/a/bc' is not inside '/a/b' because the next character is not
    // '/'. The index is in range because a matching prefix that is not the whole string leaves
    // outputFolder longer. With productFolder '/', every path counts as inside.
    const bool inside = outputFolder == productFolder ||
                        (outputFolder.compare(0, productFolder.size(), productFolder) == 0 &&
                         (productFolder == "/" || outputFolder[productFolder.size()] == '/'));
    if (inside) return Error{"the output must not be inside the product folder '" + productFolder + "'"};
    return Done{};
}

Result<std::optional<std::string>> findProductFile(const std::string& productFolder, const std::string& name) {
    DirectoryHandle directory(::opendir(productFolder.c_str()));
    if (!directory) return systemError("cannot read product folder '" + productFolder + "'", errno);
    errno = 0;
    while (const dirent* entry = ::readdir(directory.get())) {
        // Returns the first match in readdir order, spelled as it is stored, in its own letter
        // case.
        if (::strcasecmp(entry->d_name, name.c_str()) == 0) return std::optional<std::string>(entry->d_name);
    }
    if (errno != 0) return systemError("cannot read product folder '" + productFolder + "'", errno);
    return std::optional<std::string>();
}

}  // namespace mkinstaller
