#pragma once

#include <string>

// Writes a batch file of two lines, the command and "exit", each ending in
// CR LF. Every "%" of the command is doubled, since cmd reads a single one in
// a batch file as the start of a variable. False when the file cannot be
// written completely.
bool WriteBatchFile(const std::string& path, const std::string& command);

// Runs the batch file hidden through the shell and waits for it to end,
// without a time limit. Returns at once when it cannot be started.
void RunBatchFileAndWait(const std::string& path);
