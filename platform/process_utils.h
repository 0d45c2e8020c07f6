#pragma once

#include <string>

// Process names are executable file names without folder, as the process
// snapshot lists them ("VERezodadod.exe"); texts are ANSI (code page 936).

// True when a running process carries the name, letter case ignored.
bool IsProcessRunning(const std::string& name);

// Terminates, with exit code 0, every process whose name equals `name`
// exactly, letter case included, without waiting for them to end. False at
// the first one that cannot be opened or terminated; later ones are left.
// Pair it with IsProcessRunning: a name in other letter case is reported
// running but is not terminated.
bool KillProcessesByName(const std::string& name);

// Starts the command line (its first token names the program) with the
// installer's environment, current folder and standard error handle, and
// does not wait for it.
bool StartProgram(const std::string& commandLine);
