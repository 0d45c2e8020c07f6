#pragma once

#include <string>
#include <vector>

class CInstallJournal;

// The programs that start with Windows: the values of every AUTO_RUN entry
// whose key is exactly "AutoRunName1", in file order.
std::vector<std::string> AutoRunProgramNames();

// The name of a program's Startup link: the file name without its last four
// characters (the ".exe"), or the whole name when it is shorter.
std::string AutoRunLinkStem(const std::string& programName);

// Saves, for every autorun program, the link startupFolder + "//" + stem +
// ".lnk" to installDir + "\" + program, each noted in `journal` first.
// Nothing is saved when the folder is empty (not found); other failures are
// not reported.
void CreateAutoRunLinks(const std::string& startupFolder, const std::string& installDir,
                        CInstallJournal& journal);
