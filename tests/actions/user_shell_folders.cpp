/*
 * Builds an empty set of per-user link folders for one test. The desktop is redirected first, then
 * the other folder paths are read. Those folders are moved aside, and Quick Launch and Startup are
 * made again.
 */
#include "tests/actions/user_shell_folders.h"

#include <windows.h>
#include <shlobj.h>

#include "platform/shell_folders.h"

namespace {

std::string InternetExplorerFolder() {
    return SpecialFolderPath(CSIDL_APPDATA) + "\\Microsoft\\Internet Explorer";
}

}  // namespace

ScopedUserShellFolders::ScopedUserShellFolders()
    : redirect_(desktopFolder_.Path()),
      desktop(SpecialFolderPath(CSIDL_DESKTOPDIRECTORY)),
      quickLaunch(InternetExplorerFolder() + "\\Quick Launch"),
      startup(SpecialFolderPath(CSIDL_STARTUP)),
      userProductMenu(SpecialFolderPath(CSIDL_PROGRAMS) + "\\VERezodadod"),
      commonProductMenu(SpecialFolderPath(CSIDL_COMMON_PROGRAMS) + "\\VERezodadod") {
    // Windows has the Quick Launch folder, a fresh Wine prefix does not.
    for (const std::string& path :
         {InternetExplorerFolder(), startup, userProductMenu, commonProductMenu}) {
        aside_.push_back(std::make_unique<ScopedPathAside>(path));
    }
    // Recreated empty after the move; SHCreateDirectoryExA also makes the missing Internet
    // Explorer parent.
    SHCreateDirectoryExA(nullptr, quickLaunch.c_str(), nullptr);
    SHCreateDirectoryExA(nullptr, startup.c_str(), nullptr);
}
