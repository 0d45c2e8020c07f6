#pragma once

#include <string>

class CInstallJournal;

// Registers the product in Programs and Features: creates or opens the
// uninstall key `keyName` and writes every QUXLAN_INFO entry of the
// configuration except RegeditKeyName as a value named by its key, numbers
// as DWORD (the leading integer, "4.2" gives 4) and other texts as strings.
// DisplayIcon becomes installDir + "\" + value; UninstallString the same in
// double quotes, so that Windows runs the right program for a folder with
// spaces. The last DisplayName entry goes to `displayNameCopy`. An empty
// key name writes nothing: values never land in the Uninstall key itself.
// Failures are silent. The key, when made, and each value with its earlier
// content are noted in `journal` first.
void WriteUninstallEntry(const std::string& keyName, const std::string& installDir,
                         std::string& displayNameCopy, CInstallJournal& journal);
