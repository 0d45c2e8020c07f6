/*
 * Runs a program with fork and execv and gathers its output through a pipe. Two close-on-exec
 * pipes are used: one carries the child's standard output and error, and the other carries a
 * StartFailure record only when chdir or execv fails in the child. The parent drops its write
 * ends, reads the report pipe to its end, then drains the output, then waits. The child stays
 * registered with the signal cleanup from trackChild until waitForExit calls untrackChild.
 */
#include "child_process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "signal_cleanup.h"
#include "unique_fd.h"

namespace mkinstaller {
namespace {

// What a child reports back when it fails before its program runs.
struct StartFailure {
    // The step lets the parent say whether the folder or the program was at fault.
    enum Step : int { EnterFolder, Execute } step;
    int errorNumber;
};

// Runs in the forked child. It sends the step and errno to the parent, then leaves with status 127
// through _exit, so no atexit handlers run and no copied stdio buffers are flushed.
[[noreturn]] void failInChild(int reportFd, StartFailure::Step step) {
    const StartFailure failure{step, errno};
    [[maybe_unused]] const ssize_t ignored = ::write(reportFd, &failure, sizeof failure);
    ::_exit(127);
}

Result<std::pair<UniqueFd, UniqueFd>> makePipe() {
    int ends[2];
    // O_CLOEXEC keeps the pipe ends out of the started program. The dup2 copies onto descriptors
    // 0-2 do not carry the flag, so those stay open.
    if (::pipe2(ends, O_CLOEXEC) != 0) return systemError("cannot create a pipe", errno);
    return std::pair<UniqueFd, UniqueFd>(UniqueFd(ends[0]), UniqueFd(ends[1]));
}

std::string readUntilEnd(int fd, const OutputWatcher& watcher) {
    std::string text;
    char chunk[4096];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        // End of file, or any read error other than EINTR, ends collection with whatever text has
        // been read so far.
        if (got <= 0) return text;
        text.append(chunk, static_cast<std::size_t>(got));
        if (watcher) watcher(chunk, static_cast<std::size_t>(got));
    }
}

int waitForExit(pid_t child) {
    int status = 0;
    // Retries waitpid after interruptions, then removes the child from the signal cleanup.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    untrackChild();
    return status;
}

}  // namespace

Result<ChildOutcome> runCollectingOutput(const std::string& programPath, const std::vector<std::string>& arguments,
                                         const std::string& workingFolder, const OutputWatcher& watcher) {
    // The strings stay in argumentStorage, so the char pointers in argv remain valid until execv.
    std::vector<std::string> argumentStorage{programPath};
    argumentStorage.insert(argumentStorage.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : argumentStorage) argv.push_back(argument.data());
    argv.push_back(nullptr);

    UniqueFd devNull(::open("/dev/null", O_RDWR | O_CLOEXEC));
    if (!devNull.valid()) return systemError("cannot open /dev/null", errno);
    auto outputPipe = makePipe();
    if (!outputPipe.ok()) return Error{outputPipe.error()};
    auto reportPipe = makePipe();
    if (!reportPipe.ok()) return Error{reportPipe.error()};
    auto& [outputRead, outputWrite] = outputPipe.value();
    auto& [reportRead, reportWrite] = reportPipe.value();

    pid_t child = 0;
    {
        SignalBlock block;
        child = ::fork();
        if (child == 0) {
            // Only async-signal-safe calls until exec.
            block.restorePreviousMask();
            ::dup2(devNull.get(), STDIN_FILENO);
            ::dup2(outputWrite.get(), STDOUT_FILENO);
            ::dup2(outputWrite.get(), STDERR_FILENO);
            if (::chdir(workingFolder.c_str()) != 0) failInChild(reportWrite.get(), StartFailure::EnterFolder);
            ::execv(argv[0], argv.data());
            failInChild(reportWrite.get(), StartFailure::Execute);
        }
        if (child < 0) return systemError("cannot start '" + programPath + "'", errno);
        trackChild(child);
    }
    // Without dropping the parent's write ends, the reads below would never see end of file and
    // would block.
    outputWrite.reset();
    reportWrite.reset();

    StartFailure failure{};
    ssize_t reported = 0;
    do {
        // A full-sized record means the child failed before its program ran. Zero bytes means
        // execv succeeded and closed the report pipe.
        reported = ::read(reportRead.get(), &failure, sizeof failure);
    } while (reported < 0 && errno == EINTR);
    // Output is drained before waiting, so a child that fills the pipe is not left blocked while
    // the parent waits for it.
    std::string output = readUntilEnd(outputRead.get(), watcher);
    const int waitStatus = waitForExit(child);

    // A start failure is returned as an error, even though waitStatus would show exit status 127.
    if (reported == static_cast<ssize_t>(sizeof failure)) {
        if (failure.step == StartFailure::EnterFolder) {
            return systemError("cannot enter '" + workingFolder + "'", failure.errorNumber);
        }
        return systemError("cannot run '" + programPath + "'", failure.errorNumber);
    }
    return ChildOutcome{waitStatus, std::move(output)};
}

std::string describeWaitStatus(int waitStatus) {
    // Any status that is not a normal exit is described as death by a signal.
    if (WIFEXITED(waitStatus)) return "exited with status " + std::to_string(WEXITSTATUS(waitStatus));
    return "was killed by signal " + std::to_string(WTERMSIG(waitStatus));
}

}  // namespace mkinstaller
