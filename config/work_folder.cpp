#include "config/work_folder.h"

#include <windows.h>

#include "config/config_file.h"
#include "config/resource_ids.h"
#include "platform/admin_only_folder.h"
#include "platform/ansi_text.h"
#include "platform/link_safe_removal.h"
#include "platform/resource_file.h"

std::string WorkFolderPath() {
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    return std::string(temp).substr(0, 3) + "qxextract";
}

bool PrepareWorkFolder(std::string& workFolder, ProductInfo& product) {
    const std::string folder = WorkFolderPath();
    workFolder = folder;
    // The elevated installer loads the library from here: nothing is written
    // to, or read from, a folder that others could change.
    if (!EnsureAdminOnlyFolder(WidenAnsi(folder))) return false;
    const bool libraryWritten =
        WriteResourceToFile(folder, kLibraryFileName, IDR_ARCHIVE_LIBRARY, "EXEDLL");
    const bool iniWritten = WriteAnsiResourceAsUtf16(folder, kIniFileName, IDR_INFO_INI, "INI");
    LoadIniFile(folder + "\\" + kIniFileName);
    ReadProductInfo(product);
    return libraryWritten && iniWritten;
}

void RemoveWorkFolder() { RemoveWithoutFollowingLinks(WidenAnsi(WorkFolderPath())); }
