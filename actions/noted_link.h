#pragma once

#include <string>

class CInstallJournal;

// CreateShellLink of a link the installation keeps, noted in `journal`
// before it is saved, together with the start menu's product folder when
// the save is to make it.
bool SaveNotedLink(CInstallJournal& journal, int kind, const std::string& target,
                   const std::string& name);
