#pragma once

#include <string>

// The install report: the per-user report folder holds the report program
// HttpInstallSubmit.exe and its settings file submitconfig.ini, whose
// SUBMIT/install = 1 marks a report already sent from this user profile.

// The user's application-data folder + "\VERezodadod"; empty when Windows
// cannot name the application-data folder.
std::string ReportFolderPath();

// Creates the report folder and copies installDir + "\HttpInstallSubmit.exe"
// into it, replacing an earlier copy, then pauses 300 ms. False when the copy
// failed.
bool CopySubmitTool(const std::string& installDir);

// Records installDir and the configuration's DisplayVersion in the report
// folder's submitconfig.ini and, unless a report was already sent, starts the
// report program there without waiting. True when it was started.
bool SubmitInstallReport(const std::string& installDir);

// SubmitInstallReport with the report folder and the version given.
bool SubmitInstallReportIn(const std::string& reportFolder, const std::string& installDir,
                           const std::string& version);
