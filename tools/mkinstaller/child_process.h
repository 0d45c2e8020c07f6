#pragma once

#include <string>
#include <vector>

#include "result.h"

namespace mkinstaller {

struct ChildOutcome {
    int waitStatus;  // as reported by waitpid
    std::string output;
};

// Runs the program at `programPath` (no shell) in `workingFolder`, with
// standard input on /dev/null, and collects what it writes to standard
// output and standard error (some programs report failures on either).
// The signal cleanup stops it together with the packager. Fails only when
// the program cannot be started at all.
Result<ChildOutcome> runCollectingOutput(const std::string& programPath, const std::vector<std::string>& arguments,
                                         const std::string& workingFolder);

// "exited with status 2", "was killed by signal 9", ...
std::string describeWaitStatus(int waitStatus);

}  // namespace mkinstaller
