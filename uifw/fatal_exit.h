#pragma once

#include <windows.h>

namespace uifw {

// How the library ends the process on a failure it cannot go on from: a
// message box with no owner, then the exit code. Texts are ANSI (936).
using FatalExitHandler = void (*)(const char* text, const char* title, UINT exitCode);

// Replaces the handler, for tests that watch the failure instead of dying
// from it; nullptr restores the message box and the exit.
void SetFatalExitHandler(FatalExitHandler handler);

// Runs the handler. Returns only when a replaced handler returns.
void FatalExit(const char* text, const char* title, UINT exitCode);

}  // namespace uifw
