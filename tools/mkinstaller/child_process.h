#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "result.h"

namespace mkinstaller {

struct ChildOutcome {
    int waitStatus;  // as reported by waitpid
    std::string output;
};

// Each piece of a child's output as it comes.
using OutputWatcher = std::function<void(const char* data, std::size_t size)>;

// Runs the program at `programPath` (no shell) in `workingFolder`, with
// standard input on /dev/null, and collects what it writes to standard
// output and standard error (some programs report failures on either),
// showing each piece to `watcher` when one is given.
// The signal cleanup stops it together with the packager. Fails only when
// the program cannot be started at all.
Result<ChildOutcome> runCollectingOutput(const std::string& programPath, const std::vector<std::string>& arguments,
                                         const std::string& workingFolder,
                                         const OutputWatcher& watcher = nullptr);

// "exited with status 2", "was killed by signal 9", ...
std::string describeWaitStatus(int waitStatus);

}  // namespace mkinstaller
