/*
 * Places the uninstaller's copy in an admin-only folder at the temporary drive's root and loads
 * the configuration from resources beside it.
 */
#include "config/uninstaller_copy.h"

#include <windows.h>

#include "config/config_entries.h"
#include "config/config_file.h"
#include "config/resource_ids.h"
#include "config/work_folder.h"
#include "platform/admin_only_folder.h"
#include "platform/ansi_text.h"
#include "platform/resource_file.h"

namespace {
constexpr wchar_t kCopyFolderName[] = L"qxuninstall";
constexpr wchar_t kCopyName[] = L"\\uninstall.exe";
}  // namespace

std::wstring UninstallerCopyFolder() {
    wchar_t temp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, temp);
    // A temporary path such as "C:\Windows\Temp\" keeps "C:\" and gives "C:\qxuninstall".
    return std::wstring(temp).substr(0, 3) + kCopyFolderName;
}

bool MakeUninstallerCopy(const std::wstring& ownFile, std::wstring& copy) {
    const std::wstring folder = UninstallerCopyFolder();
    copy = folder + kCopyName;
    // The copy is only attempted once the folder is admin-only; FALSE lets it overwrite an earlier
    // copy.
    return EnsureAdminOnlyFolder(folder) && CopyFileW(ownFile.c_str(), copy.c_str(), FALSE);
}

bool LoadUninstallerConfig(const std::wstring& folder, ProductInfo& product) {
    const std::string ansiFolder = NarrowToAnsi(folder);
    const bool written = WriteAnsiResourceAsUtf16(ansiFolder, kIniFileName, IDR_INFO_INI, "INI");
    if (written) LoadIniFile(ansiFolder + "\\" + kIniFileName);
    // Product values are read even when the file was not written.
    ReadProductInfo(product);
    return written;
}
