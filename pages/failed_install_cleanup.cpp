#include "pages/failed_install_cleanup.h"

#include "platform/file_utils.h"

void RemoveFailedInstall(const std::string& installDir, bool installDirCreated,
                         const CCreationRecord& extracted) {
    if (installDirCreated) {
        if (DirectoryExists(installDir)) DeleteDirectoryTree(installDir, true);
        return;
    }
    extracted.RestoreReplaced();
    extracted.RemoveCreated();
}
