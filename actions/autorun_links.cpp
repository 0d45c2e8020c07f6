/*
 * Reads the autorun program names from the configuration's AUTO_RUN section and saves a
 * Startup-folder shell link to each installed program. Each link path is recorded in the journal
 * before the link is saved.
 */
#include "actions/autorun_links.h"

#include "actions/install_journal.h"
#include "actions/journal_runs.h"
#include "config/ini_info_manager.h"
#include "platform/ansi_text.h"
#include "platform/scoped_com.h"
#include "platform/shell_link.h"

namespace {
// This is the length of the suffix that AutoRunLinkStem strips: for "Client.exe" (10 characters)
// the stem is the first 6, "Client".
constexpr std::size_t kExtensionLength = 4;
}  // namespace

std::vector<std::string> AutoRunProgramNames() {
    std::vector<const CIniInfoData*> entries;
    CIniInfoManager::Instance().GetSectionEntries("AUTO_RUN", entries);
    std::vector<std::string> names;
    for (const CIniInfoData* entry : entries) {
        if (entry->key == "AutoRunName1") names.push_back(entry->value);
    }
    return names;
}

std::string AutoRunLinkStem(const std::string& programName) {
    if (programName.size() < kExtensionLength) return programName;
    return programName.substr(0, programName.size() - kExtensionLength);
}

void CreateAutoRunLinks(const std::string& startupFolder, const std::string& installDir,
                        CInstallJournal& journal) {
    if (startupFolder.empty()) return;
    for (const std::string& program : AutoRunProgramNames()) {
        const std::string link = startupFolder + "//" + AutoRunLinkStem(program) + ".lnk";
        // The record goes in before SaveShellLink runs, so a run killed during the save still has
        // the link path noted for taking back.
        journal.Append(JournalRecordKind::LinkSaved, {JournalPath(WidenAnsi(link))});
        ScopedComInitialize com;
        SaveShellLink(link, installDir + "\\" + program);
    }
}
