/*
 * Prepares and removes the work folder. The archive library and info.ini are written from
 * resources and the INI is loaded into the store. RemoveWorkFolder deletes both files and then the
 * folder.
 */
#include "startup/work_folder.h"

#include <windows.h>

#include "actions/file_utils.h"
#include "startup/config_file.h"
#include "startup/resource_file.h"
#include "startup/resource_ids.h"

namespace {
}  // namespace

std::string WorkFolderPath() {
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    return std::string(temp).substr(0, 3) + "qxextract";
}

void PrepareWorkFolder(std::string& workFolder, ProductInfo& product) {
    const std::string folder = WorkFolderPath();
    if (!DirectoryExists(folder)) CreateDirectoryA(folder.c_str(), nullptr);
    workFolder = folder;
    WriteResourceToFile(folder, kLibraryFileName, IDR_ARCHIVE_LIBRARY, "EXEDLL");
    WriteResourceToFile(folder, kIniFileName, IDR_INFO_INI, "INI");
    LoadIniFile(folder + "\\" + kIniFileName);
    ReadProductInfo(product);
}

void RemoveWorkFolder() {
    const std::string folder = WorkFolderPath();
    DeleteFileInFolder(folder, kLibraryFileName);
    DeleteFileInFolder(folder, kIniFileName);
    if (DirectoryExists(folder)) DeleteDirectoryTree(folder, true);
}
