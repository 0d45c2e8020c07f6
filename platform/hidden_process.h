#pragma once

#include <string>

#include "platform/unique_handle.h"

// The handles of a started program; closing them does not end it.
struct StartedProcess {
    UniqueHandle process;
    UniqueHandle thread;
};

// Starts the command line (its first token names the program) without a
// window: the installer's own start-up information with SW_HIDE and its
// standard handles, no inherited handles, no creation flags, the installer's
// environment and current folder. False when it cannot be started.
bool StartHiddenProcess(const std::string& commandLine, StartedProcess& started);

// The path in double quotes: unquoted, a blank in it would make
// CreateProcess try the shorter path before the blank as a program first.
std::string QuotedProgramPath(const std::string& path);
