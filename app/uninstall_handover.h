#pragma once

#include <windows.h>

#include <string>

#include "platform/unique_handle.h"

// The uninstaller the user starts in the install folder runs its copy and
// waits: the copy passes the exit code back through an inherited pipe as soon
// as everything but the starter's own file is removed, and then waits for the
// starter to end before it removes that file.

// In the starter: runs `copy` from its own folder with /S when `silent`, the
// hand-over arguments and the install folder, and returns the exit code the
// copy passes back, or its own exit code when it ends without one. Inheritable
// handles of the caller (the instance mutex) live on in the copy. False when
// the copy cannot be started.
bool RunCopyAndWait(const std::wstring& copy, const std::wstring& installDir, bool silent,
                    int& exitCode);

// In the copy: the other end.
class CStarterLink {
public:
    CStarterLink(HANDLE resultPipe, HANDLE starter) : pipe_(resultPipe), starter_(starter) {}

    // Passes the exit code to the starter, once; later calls do nothing.
    void Report(int exitCode);
    // The starting process, to wait for before its file is removed.
    HANDLE Starter() const { return starter_.Get(); }

private:
    UniqueHandle pipe_;
    UniqueHandle starter_;
};
