#pragma once

#include <string>

#include "extract/creation_record.h"

// Takes a failed installation off the disk: the whole install folder when
// this installation made it, otherwise only the files and folders the
// extraction added, with every file it replaced put back, so that whatever
// was there before stays as it was. True when files of an earlier
// installation were put back (the folder was there before).
bool RemoveFailedInstall(const std::string& installDir, bool installDirCreated,
                         const CCreationRecord& extracted);
