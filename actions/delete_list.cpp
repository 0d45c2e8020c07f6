#include "actions/delete_list.h"

#include <windows.h>

#include <cctype>

#include <tinyxml2.h>

#include "actions/file_utils.h"

namespace {

constexpr std::size_t kMaxFolderLength = MAX_PATH - 1;

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsFullPath(const std::string& path) {
    const bool driveRooted = path.size() >= 3 &&
                             std::isalpha(static_cast<unsigned char>(path[0])) &&
                             path[1] == ':' && IsSeparator(path[2]);
    const bool networkName = path.size() >= 3 && IsSeparator(path[0]) && IsSeparator(path[1]);
    return driveRooted || networkName;
}

// Calls remove(path) for the first child of `group` named `entryName` and
// every element after it, whatever their names.
template <typename Remove>
void ForEachListedPath(const tinyxml2::XMLElement* group, const char* entryName, Remove remove) {
    for (const tinyxml2::XMLElement* entry = group->FirstChildElement(entryName);
         entry != nullptr; entry = entry->NextSiblingElement()) {
        // Only text as the first child names a path; empty elements name none.
        const char* text = entry->GetText();
        if (text != nullptr && IsFullPath(text)) remove(std::string(text));
    }
}

}  // namespace

void ProcessDeleteList(const std::string& previousInstallDir) {
    if (previousInstallDir.empty() || previousInstallDir.size() > kMaxFolderLength) return;
    const std::string listPath = previousInstallDir + "\\DeleteFile.xml";

    tinyxml2::XMLDocument document;
    if (document.LoadFile(listPath.c_str()) != tinyxml2::XML_SUCCESS) return;
    const tinyxml2::XMLElement* root = document.RootElement();
    if (root == nullptr) return;

    if (const tinyxml2::XMLElement* files = root->FirstChildElement("DeleteFiles")) {
        ForEachListedPath(files, "DeleteFile",
                          [](const std::string& path) { DeleteFileA(path.c_str()); });
    }
    if (const tinyxml2::XMLElement* folders = root->FirstChildElement("DeleteFolders")) {
        ForEachListedPath(folders, "DeleteFolder",
                          [](const std::string& path) { DeleteDirectoryTree(path, true); });
    }
}
