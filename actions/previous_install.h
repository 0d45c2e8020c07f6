#pragma once

#include <functional>
#include <string>

class CInstallJournal;

// Told each removal step as it is done, for the install log.
using RemovalReport = std::function<void(const std::string& step)>;

// Removes what the earlier installation in previousInstallDir left outside
// its folder: desktop link, start-menu folders, Quick Launch link and
// taskbar pin, the files and folders of its removal list and its Startup
// links, then pauses 1000 ms. Does nothing unless the folder holds a
// readable "VERezodadod.exe"; the folder itself is kept. Names come from
// the configuration (QUXLAN_INFO DisplayName and DisplayIcon, AUTO_RUN).
// Everything taken away is set aside and noted in `journal`.
void RemovePreviousInstall(const std::string& previousInstallDir, CInstallJournal& journal,
                           const RemovalReport& report = nullptr);
