#pragma once

#include <signal.h>
#include <sys/types.h>

#include <string>

#include "result.h"

namespace mkinstaller {

// When SIGINT, SIGTERM or SIGHUP ends the packager, its handler stops the
// tracked child process, removes the tracked temporary files and then the
// tracked temporary folders, and lets the signal take its default effect.
// Signals that were ignored at start stay ignored.
void installSignalCleanup();

enum class TemporaryKind { File, Folder };

// Slot handle for untrackTemporary.
Result<int> trackTemporary(const std::string& path, TemporaryKind kind);
void untrackTemporary(int slot);

void trackChild(pid_t child);
void untrackChild();

// Holds the cleanup signals back while alive, so that a change on disk and
// its tracking happen as one step.
class SignalBlock {
public:
    SignalBlock();
    ~SignalBlock();
    SignalBlock(const SignalBlock&) = delete;
    SignalBlock& operator=(const SignalBlock&) = delete;

    // Also for a forked child before exec, which would otherwise inherit the mask.
    void restorePreviousMask() const;

private:
    sigset_t previous_;
};

}  // namespace mkinstaller
