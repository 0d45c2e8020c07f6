/*
 * Removes what an earlier installation of the product left outside its folder, one step after
 * another, and reports each step. WasPinned reads the earlier version's installed-items journal to
 * decide whether its taskbar pin is to be noted so it can be put back. RemovePreviousInstall then
 * runs the desktop, start-menu, Quick Launch and pin, delete-list and Startup steps in that fixed
 * order, all through the same journal.
 */
#include "actions/previous_install.h"

#include <windows.h>

#include "actions/delete_list.h"
#include "actions/installed_items.h"
#include "actions/journal_runs.h"
#include "actions/previous_links.h"
#include "config/ini_info_manager.h"
#include "platform/ansi_text.h"
#include "platform/file_utils.h"

namespace {
constexpr DWORD kPauseAfterRemovalMs = 1000;

// Whether the earlier version pinned `program`: its journal says so; a
// version without a journal may have, so it counts as pinned.
bool WasPinned(const std::string& previousInstallDir, const std::string& program) {
    InstalledItems earlier;
    // Any result but Read, such as no journal or an unreadable one, counts as pinned, so the pin
    // command is still noted and can be restored.
    if (ReadInstalledItems(WidenAnsi(previousInstallDir), earlier) != JournalReadResult::Read) {
        return true;
    }
    // Both sides go through JournalPath so that separators compare alike; letter case is left to
    // SameJournalPath.
    const std::wstring wide = JournalPath(WidenAnsi(program));
    for (const std::wstring& pinned : earlier.pinnedPrograms) {
        if (SameJournalPath(pinned, wide)) return true;
    }
    return false;
}

}  // namespace

void RemovePreviousInstall(const std::string& previousInstallDir, CInstallJournal& journal,
                           const RemovalReport& report) {
    // A null report is allowed; the steps then go unreported.
    const auto done = [&report](const char* step) {
        if (report) report(step);
    };
    // The earlier version's own program name, whatever this one calls it.
    const std::string previousProgram = previousInstallDir + "\\VERezodadod.exe";
    OutputDebugStringA("原安装文件路径：\n");
    OutputDebugStringA(previousProgram.c_str());
    // A half-removed installation is left alone.
    if (previousInstallDir.empty() || !IsFileReadable(previousProgram)) {
        done("skipped: no readable VERezodadod.exe");
        return;
    }

    OutputDebugStringA("开始删除之前安装的Quxlan苹果桌面版文件!\n");
    const std::string displayName = FindSectionValue("QUXLAN_INFO", "DisplayName");
    RemoveDesktopLink(displayName, journal);
    done("desktop link removed");
    RemoveStartMenuFolders(journal);
    done("start-menu folders removed");
    const std::string displayIcon = FindSectionValue("QUXLAN_INFO", "DisplayIcon");
    // WasPinned runs as an argument, so it reads the earlier journal before UnpinPreviousLink and
    // before ProcessDeleteList works on the earlier folder's files.
    UnpinPreviousLink(previousInstallDir, displayIcon, displayName,
                      WasPinned(previousInstallDir, previousInstallDir + "\\" + displayIcon),
                      journal);
    done("Quick Launch link and taskbar pin removed");
    ProcessDeleteList(previousInstallDir, journal);
    done("files and folders of DeleteFile.xml removed");
    RemoveAutoRunLinks(journal);
    done("Startup-folder links removed");
    Sleep(kPauseAfterRemovalMs);
}
