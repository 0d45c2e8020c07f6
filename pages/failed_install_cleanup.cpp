#include "pages/failed_install_cleanup.h"

#include "platform/file_utils.h"

bool RemoveFailedInstall(const std::string& installDir, bool installDirCreated,
                         const CCreationRecord& extracted) {
    if (installDirCreated) {
        if (DirectoryExists(installDir)) DeleteDirectoryTree(installDir, true);
        return false;
    }
    extracted.RestoreReplaced();
    extracted.RemoveCreated();
    return true;
}
