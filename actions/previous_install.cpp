#include "actions/previous_install.h"

#include <windows.h>

#include "actions/delete_list.h"
#include "actions/previous_links.h"
#include "config/ini_info_manager.h"
#include "platform/file_utils.h"

namespace {
constexpr DWORD kPauseAfterRemovalMs = 1000;
}  // namespace

void RemovePreviousInstall(const std::string& previousInstallDir, const RemovalReport& report) {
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
    RemoveDesktopLink(displayName);
    done("desktop link removed");
    RemoveStartMenuFolders();
    done("start-menu folders removed");
    UnpinPreviousLink(previousInstallDir, FindSectionValue("QUXLAN_INFO", "DisplayIcon"),
                      displayName);
    done("Quick Launch link and taskbar pin removed");
    ProcessDeleteList(previousInstallDir);
    done("files and folders of DeleteFile.xml removed");
    RemoveAutoRunLinks();
    done("Startup-folder links removed");
    Sleep(kPauseAfterRemovalMs);
}
