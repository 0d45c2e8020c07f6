#include "actions/previous_links.h"

#include <windows.h>
#include <shlobj.h>

#include "actions/autorun_links.h"
#include "platform/ansi_text.h"
#include "platform/file_utils.h"
#include "platform/shell_folders.h"
#include "platform/shell_link.h"

namespace {

void RemoveStartMenuFolder(int programsFolder) {
    const std::string programs = SpecialFolderPath(programsFolder);
    if (!programs.empty()) DeleteDirectoryTree(programs + "\\VERezodadod", true);
}

}  // namespace

void RemoveDesktopLink(const std::string& name) {
    const std::string desktop = SpecialFolderPath(CSIDL_DESKTOPDIRECTORY);
    if (desktop.empty()) return;
    if (!DeleteFileW(WidenAnsi(desktop + "\\" + name + ".exe.lnk").c_str())) {
        DeleteFileW(WidenAnsi(desktop + "\\" + name + ".lnk").c_str());
    }
}

void RemoveStartMenuFolders() {
    RemoveStartMenuFolder(CSIDL_PROGRAMS);
    RemoveStartMenuFolder(CSIDL_COMMON_PROGRAMS);
}

void RemoveQuickLaunchShortcut(const std::string& name) {
    std::string quickLaunch;
    if (GetQuickLaunchFolder(quickLaunch)) {
        DeleteFileW(WidenAnsi(quickLaunch + "\\" + name + ".lnk").c_str());
    }
}

void UnpinPreviousLink(const std::string& previousInstallDir, const std::string& displayIcon,
                       const std::string& name) {
    RemoveQuickLaunchShortcut(name);
    CreateShellLink(kQuickLaunchLink, previousInstallDir + "\\" + displayIcon, name, true);
    RemoveQuickLaunchShortcut(name);
}

void RemoveAutoRunLinks() {
    const std::string startup = SpecialFolderPath(CSIDL_STARTUP);
    if (startup.empty()) return;
    for (const std::string& program : AutoRunProgramNames()) {
        DeleteFileW(WidenAnsi(startup + "//" + AutoRunLinkStem(program) + ".lnk").c_str());
    }
}
