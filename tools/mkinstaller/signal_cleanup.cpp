/*
 * Deletes the packager's temporary files and folders and stops its child process when SIGINT,
 * SIGTERM or SIGHUP arrives. Paths sit in fixed static slots registered through trackTemporary,
 * and the child is registered through trackChild. Each write to this state happens under a
 * SignalBlock, so the handler never sees a half-updated slot. installSignalCleanup records the
 * owning process id, which the handler checks before touching anything.
 */
#include "signal_cleanup.h"

#include <limits.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace mkinstaller {
namespace {

constexpr int kCleanupSignals[] = {SIGINT, SIGTERM, SIGHUP};
// The output folder, the staged installer and three scratch files: archive,
// unsigned installer and uninstaller.
constexpr int kSlotCount = 5;
// Zero is also the value static storage starts with, so every slot begins unused without any
// initialisation.
constexpr sig_atomic_t kUnused = 0;
constexpr sig_atomic_t kFile = 1;
constexpr sig_atomic_t kFolder = 2;

// Read by the signal handler, so plain static storage; writers hold SignalBlock.
char gPaths[kSlotCount][PATH_MAX];
volatile sig_atomic_t gKinds[kSlotCount];
volatile sig_atomic_t gChild;
volatile sig_atomic_t gOwner;

sigset_t cleanupSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    for (int signalNumber : kCleanupSignals) sigaddset(&set, signalNumber);
    return set;
}

// Runs inside the signal handler, so it only calls unlink or rmdir on the fixed buffers, and it
// ignores a failed removal.
void removeTracked(sig_atomic_t kind) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (gKinds[slot] != kind) continue;
        if (kind == kFile) {
            ::unlink(gPaths[slot]);
        } else {
            ::rmdir(gPaths[slot]);
        }
    }
}

void onTerminatingSignal(int signalNumber) {
    // A forked child between fork and exec must not touch the parent's files.
    if (::getpid() == gOwner) {
        if (gChild > 0) {
            ::kill(gChild, SIGTERM);
            // Waits for the child to end before its files are removed, retrying while the wait is
            // interrupted.
            while (::waitpid(gChild, nullptr, 0) < 0 && errno == EINTR) {
            }
        }
        // Files go first, because rmdir fails on a folder that still holds any of them.
        removeTracked(kFile);
        removeTracked(kFolder);
    }
    ::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
}

}  // namespace

void installSignalCleanup() {
    gOwner = ::getpid();
    struct sigaction action {};
    action.sa_handler = onTerminatingSignal;
    // All three cleanup signals stay blocked while the handler runs, so a second one cannot
    // re-enter it midway.
    action.sa_mask = cleanupSignalSet();
    for (int signalNumber : kCleanupSignals) {
        struct sigaction previous {};
        ::sigaction(signalNumber, nullptr, &previous);
        if (previous.sa_handler != SIG_IGN) ::sigaction(signalNumber, &action, nullptr);
    }
}

Result<int> trackTemporary(const std::string& path, TemporaryKind kind) {
    // A slot holds PATH_MAX bytes including the terminator, so a path of PATH_MAX characters or
    // more is refused.
    if (path.size() >= PATH_MAX) return Error{"path too long: '" + path + "'"};
    SignalBlock block;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (gKinds[slot] != kUnused) continue;
        std::memcpy(gPaths[slot], path.c_str(), path.size() + 1);
        // The kind is written after the path, so a slot counts as in use only once its text is
        // complete.
        gKinds[slot] = kind == TemporaryKind::File ? kFile : kFolder;
        return slot;
    }
    return Error{"too many temporary paths"};
}

// The slot must come from a successful trackTemporary; the old path text stays in the buffer until
// the slot is reused.
void untrackTemporary(int slot) {
    SignalBlock block;
    gKinds[slot] = kUnused;
}

void trackChild(pid_t child) {
    SignalBlock block;
    gChild = child;
}

void untrackChild() {
    SignalBlock block;
    gChild = 0;
}

SignalBlock::SignalBlock() {
    const sigset_t set = cleanupSignalSet();
    ::sigprocmask(SIG_BLOCK, &set, &previous_);
}

SignalBlock::~SignalBlock() { restorePreviousMask(); }

void SignalBlock::restorePreviousMask() const { ::sigprocmask(SIG_SETMASK, &previous_, nullptr); }

}  // namespace mkinstaller
