/*
 * Parses an XML removal list, from a file or from memory, into the full file and folder paths it
 * names. Both entry points feed one collector. The collector resets the output, refuses a failed
 * parse or a missing root, and gathers paths from the first DeleteFiles and DeleteFolders groups.
 * It keeps only drive-rooted or network-style paths.
 */
#include "actions/delete_list_reader.h"

#include <cctype>

#include <tinyxml2.h>

namespace {

// Both slash kinds count, so "C:/x" qualifies as a full path as well as "C:\x".
bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsFullPath(const std::string& path) {
    const bool driveRooted = path.size() >= 3 &&
                             std::isalpha(static_cast<unsigned char>(path[0])) &&
                             path[1] == ':' && IsSeparator(path[2]);
    // A leading pair of separators, as in \\server\share, marks a network name; "\x", with one
    // separator, is refused because it depends on the current drive.
    const bool networkName = path.size() >= 3 && IsSeparator(path[0]) && IsSeparator(path[1]);
    return driveRooted || networkName;
}

// Lists the first child of `group` named `entryName` and every element after
// it, whatever their names.
void CollectListedPaths(const tinyxml2::XMLElement* group, const char* entryName,
                        std::vector<std::string>& paths) {
    for (const tinyxml2::XMLElement* entry = group->FirstChildElement(entryName);
         entry != nullptr; entry = entry->NextSiblingElement()) {
        // Only text as the first child names a path; empty elements name none.
        const char* text = entry->GetText();
        if (text != nullptr && IsFullPath(text)) paths.emplace_back(text);
    }
}

bool CollectPaths(const tinyxml2::XMLDocument& document, tinyxml2::XMLError status,
                  DeleteListPaths& paths) {
    // The output is cleared first, so a failed parse leaves no paths from an earlier call.
    paths = DeleteListPaths();
    if (status != tinyxml2::XML_SUCCESS) return false;
    const tinyxml2::XMLElement* root = document.RootElement();
    if (root == nullptr) return false;

    if (const tinyxml2::XMLElement* files = root->FirstChildElement("DeleteFiles")) {
        CollectListedPaths(files, "DeleteFile", paths.files);
    }
    if (const tinyxml2::XMLElement* folders = root->FirstChildElement("DeleteFolders")) {
        CollectListedPaths(folders, "DeleteFolder", paths.folders);
    }
    return true;
}

}  // namespace

bool LoadDeleteList(const std::string& listPath, DeleteListPaths& paths) {
    tinyxml2::XMLDocument document;
    const tinyxml2::XMLError status = document.LoadFile(listPath.c_str());
    return CollectPaths(document, status, paths);
}

bool ParseDeleteList(const char* text, std::size_t length, DeleteListPaths& paths) {
    tinyxml2::XMLDocument document;
    const tinyxml2::XMLError status = document.Parse(text, length);
    return CollectPaths(document, status, paths);
}
