/*
 * Undoes the run through its journal records, then removes either the install folder or only the
 * journal kept for it.
 */
#include "pages/failed_install_cleanup.h"

#include "actions/install_journal.h"
#include "actions/journal_rollback.h"
#include "platform/ansi_text.h"
#include "platform/file_utils.h"

bool RemoveFailedInstall(const std::string& installDir, bool installDirCreated,
                         CInstallJournal& journal) {
    const std::vector<JournalRecord> records = journal.RunRecords();
    TakeBackRecords(records);
    journal.MarkTakenBack();
    // Otherwise the folder held things from before the run and stays, and only its taken-back
    // journal is forgotten.
    if (installDirCreated && DirectoryExists(installDir)) {
        DeleteDirectoryTree(installDir, true);
    } else {
        ForgetTakenBackJournal(WidenAnsi(installDir));
    }
    return !installDirCreated || ChangedEarlierState(records);
}
