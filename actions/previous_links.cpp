/*
 * Takes away the desktop link, the start-menu folders, the Quick Launch link, the taskbar pin and
 * the Startup links that an earlier installation made. Most removals go through journal.SetAside.
 * The Quick Launch link is first set aside, then made again only for the unpin and deleted. A
 * shell folder that cannot be named comes back as an empty path, and its step is skipped.
 */
#include "actions/previous_links.h"

#include <windows.h>
#include <shlobj.h>

#include "actions/autorun_links.h"
#include "actions/install_journal.h"
#include "actions/journal_runs.h"
#include "actions/taskbar_pin.h"
#include "platform/ansi_text.h"
#include "platform/shell_folders.h"
#include "platform/shell_link.h"

namespace {

void RemoveStartMenuFolder(int programsFolder, CInstallJournal& journal) {
    const std::string programs = SpecialFolderPath(programsFolder);
    // An empty programs path is skipped, so the folder name never becomes the root-relative
    // "\VERezodadod".
    if (!programs.empty()) journal.SetAside(WidenAnsi(programs + "\\VERezodadod"));
}

}  // namespace

void RemoveDesktopLink(const std::string& name, CInstallJournal& journal) {
    const std::string desktop = SpecialFolderPath(CSIDL_DESKTOPDIRECTORY);
    if (desktop.empty()) return;
    // The ".exe.lnk" name is tried first, and the ".lnk" name only when setting that one aside
    // fails, so when both exist only the ".exe.lnk" goes.
    if (!journal.SetAside(WidenAnsi(desktop + "\\" + name + ".exe.lnk"))) {
        journal.SetAside(WidenAnsi(desktop + "\\" + name + ".lnk"));
    }
}

void RemoveStartMenuFolders(CInstallJournal& journal) {
    RemoveStartMenuFolder(CSIDL_PROGRAMS, journal);
    RemoveStartMenuFolder(CSIDL_COMMON_PROGRAMS, journal);
}

void RemoveQuickLaunchShortcut(const std::string& name) {
    std::string quickLaunch;
    if (GetQuickLaunchFolder(quickLaunch)) {
        DeleteFileW(WidenAnsi(quickLaunch + "\\" + name + ".lnk").c_str());
    }
}

void UnpinPreviousLink(const std::string& previousInstallDir, const std::string& displayIcon,
                       const std::string& name, bool wasPinned, CInstallJournal& journal) {
    const std::string program = previousInstallDir + "\\" + displayIcon;
    std::string quickLaunch;
    if (GetQuickLaunchFolder(quickLaunch)) {
        const std::wstring link = WidenAnsi(quickLaunch + "\\" + name + ".lnk");
        // A link already under this name is set aside before the link for the unpin is made in its
        // place.
        journal.SetAside(link);
        // Saved for the unpin verb only; noted so that a kill cannot leave it.
        journal.Append(JournalRecordKind::LinkSaved, {JournalPath(link)});
    }
    // The pin record holds the program's path and the pin command line, which together are what is
    // needed to pin the earlier program again.
    if (wasPinned) {
        journal.Append(JournalRecordKind::PinRemoved,
                       {JournalPath(WidenAnsi(program)),
                        WidenAnsi(PinCommandLine(previousInstallDir, displayIcon))});
    }
    // Creating the link with its last argument set is the unpin step. RemoveQuickLaunchShortcut
    // then deletes the link, and a failure in either call is not checked.
    CreateShellLink(kQuickLaunchLink, program, name, true);
    RemoveQuickLaunchShortcut(name);
}

void RemoveAutoRunLinks(CInstallJournal& journal) {
    const std::string startup = SpecialFolderPath(CSIDL_STARTUP);
    if (startup.empty()) return;
    // AutoRunLinkStem turns each configured program name into the link's file stem. Each link is
    // set aside whether or not it exists, and SetAside's result is ignored.
    for (const std::string& program : AutoRunProgramNames()) {
        journal.SetAside(WidenAnsi(startup + "//" + AutoRunLinkStem(program) + ".lnk"));
    }
}
