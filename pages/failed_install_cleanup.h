#pragma once

#include <string>

#include "extract/creation_record.h"

// Takes a failed installation off the disk: the whole install folder when
// this installation made it, otherwise only the files and folders the
// extraction added, with every file it replaced put back, so that whatever
// was there before stays as it was.
void RemoveFailedInstall(const std::string& installDir, bool installDirCreated,
                         const CCreationRecord& extracted);
