#pragma once

#include <string>

class CInstallJournal;

// Takes away (sets aside through the run's journal) the files and folders that an earlier version names in its
// removal list (layout in delete_list_reader.h). The list is read from
// inside the earlier installation folder, previousInstallDir +
// "\DeleteFile.xml", which that version's payload carries; the folder above
// is shared with other programs and is not searched. A folder path of 260
// bytes or more, a missing list or one that does not parse deletes nothing.
// Folders go with all their content.
void ProcessDeleteList(const std::string& previousInstallDir, CInstallJournal& journal);
