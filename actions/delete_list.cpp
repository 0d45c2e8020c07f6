/*
 * Reads an earlier installation's removal list and hands each named file, then each folder, to the
 * journal to be set aside.
 */
#include "actions/delete_list.h"

#include <windows.h>

#include "actions/delete_list_reader.h"
#include "actions/install_journal.h"
#include "platform/ansi_text.h"

namespace {
constexpr std::size_t kMaxFolderLength = MAX_PATH - 1;
}  // namespace

void ProcessDeleteList(const std::string& previousInstallDir, CInstallJournal& journal) {
    // Returns for an empty folder (no earlier installation) or for one of MAX_PATH bytes or more.
    if (previousInstallDir.empty() || previousInstallDir.size() > kMaxFolderLength) return;

    DeleteListPaths paths;
    if (!LoadDeleteList(previousInstallDir + "\\DeleteFile.xml", paths)) return;
    // The list is code page 936 text, whatever the system's code page.
    for (const std::string& file : paths.files) journal.SetAside(WidenAnsi(file));
    for (const std::string& folder : paths.folders) journal.SetAside(WidenAnsi(folder));
}
