#include "actions/autorun_links.h"

#include "config/ini_info_manager.h"
#include "platform/scoped_com.h"
#include "platform/shell_link.h"

namespace {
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

void CreateAutoRunLinks(const std::string& startupFolder, const std::string& installDir) {
    if (startupFolder.empty()) return;
    for (const std::string& program : AutoRunProgramNames()) {
        ScopedComInitialize com;
        SaveShellLink(startupFolder + "//" + AutoRunLinkStem(program) + ".lnk",
                      installDir + "\\" + program);
    }
}
