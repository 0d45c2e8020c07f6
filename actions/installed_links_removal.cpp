/*
 * Removes the links an install saved, then the links the installer makes by fixed names, then the
 * product's start-menu folders. Journal-listed links are checked against IsOurLinkPlace before
 * RemoveFileItself touches them, and each is tallied as removed, kept or failed. The by-name sweep
 * uses LinksByName, built from the shell's special folders and the autorun program names, and
 * ignores its results. RemoveStartMenuFolder runs last, once the links inside have gone, so the
 * folder can be empty.
 */
#include "actions/installed_links_removal.h"

#include <windows.h>
#include <shlobj.h>

#include "actions/autorun_links.h"
#include "actions/installed_folders_removal.h"
#include "actions/removal_scope.h"
#include "platform/ansi_text.h"
#include "platform/link_safe_removal.h"
#include "platform/shell_folders.h"

namespace {

constexpr char kStartMenuProductFolder[] = "\\VERezodadod";
constexpr char kUninstallLinkPrefix[] = "卸载";

// The links the installer saves, by the names it gives them.
std::vector<std::string> LinksByName(const std::string& displayName) {
    std::vector<std::string> links;
    // A special folder the shell does not report comes back empty, and that place's links are left
    // out.
    const std::string desktop = SpecialFolderPath(CSIDL_DESKTOPDIRECTORY);
    if (!desktop.empty()) links.push_back(desktop + "//" + displayName + ".lnk");
    const std::string programs = SpecialFolderPath(CSIDL_PROGRAMS);
    if (!programs.empty()) {
        const std::string folder = programs + kStartMenuProductFolder;
        links.push_back(folder + "//" + displayName + ".lnk");
        links.push_back(folder + "//" + kUninstallLinkPrefix + displayName + ".lnk");
    }
    const std::string startup = SpecialFolderPath(CSIDL_STARTUP);
    if (!startup.empty()) {
        for (const std::string& program : AutoRunProgramNames()) {
            links.push_back(startup + "//" + AutoRunLinkStem(program) + ".lnk");
        }
    }
    return links;
}

void RemoveStartMenuFolder(int programsFolder) {
    const std::string programs = SpecialFolderPath(programsFolder);
    if (!programs.empty()) RemoveFolderIfEmpty(WidenAnsi(programs + kStartMenuProductFolder));
}

}  // namespace

void RemoveInstalledLinks(const std::vector<std::wstring>& links, const std::string& displayName,
                          RemovalTally& tally, const ItemDone& done) {
    for (const std::wstring& link : links) {
        if (!IsOurLinkPlace(link)) {
            ++tally.kept;
        } else {
            const FileRemoval removal = RemoveFileItself(link);
            // A link that is already gone counts as removed; NotAFile means something other than a
            // file stands at the path, and it is kept.
            if (removal == FileRemoval::Removed || removal == FileRemoval::Missing) {
                ++tally.removed;
            } else if (removal == FileRemoval::NotAFile) {
                ++tally.kept;
            } else {
                tally.failed.push_back(link);
            }
        }
        // Called once for each listed link, whatever its outcome.
        if (done) done();
    }
    if (!displayName.empty()) {
        // Results are not tallied here, since these links may never have been made.
        for (const std::string& link : LinksByName(displayName)) RemoveFileItself(WidenAnsi(link));
    }
    // Both the user's and all users' program folders are tried; a folder that still holds anything
    // stays.
    RemoveStartMenuFolder(CSIDL_PROGRAMS);
    RemoveStartMenuFolder(CSIDL_COMMON_PROGRAMS);
}
