/*
 * Notes a shell link in the install journal before saving it: first the link's folder, when that
 * folder does not exist yet, then the link itself.
 */
#include "actions/noted_link.h"

#include "actions/install_journal.h"
#include "actions/journal_runs.h"
#include "extract/file_system.h"
#include "platform/ansi_text.h"
#include "platform/shell_link.h"

bool SaveNotedLink(CInstallJournal& journal, int kind, const std::string& target,
                   const std::string& name) {
    const std::wstring link = JournalPath(WidenAnsi(ShellLinkPath(kind, name)));
    // Only a link path with a backslash in it is noted; without one the link is still saved but
    // nothing is noted.
    const std::size_t cut = link.find_last_of(L'\\');
    if (cut != std::wstring::npos) {
        const std::wstring folder = link.substr(0, cut);
        // The folder is noted only when it is absent now, so the journal lists just a folder that
        // this save creates.
        if (!PathExists(folder)) journal.Append(JournalRecordKind::FolderCreated, {folder});
        journal.Append(JournalRecordKind::LinkSaved, {link});
    }
    return CreateShellLink(kind, target, name, false);
}
