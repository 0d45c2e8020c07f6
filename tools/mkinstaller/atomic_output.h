#pragma once

#include <memory>
#include <string>
#include <vector>

#include "result.h"

namespace mkinstaller {

// Builds a file in a private temporary folder beside its destination and
// renames it into place only on commit, so the destination is either left
// as it was or replaced by a complete file. Everything temporary goes away
// on destruction, and via the signal handler when the packager is stopped.
class AtomicOutput {
public:
    static Result<std::unique_ptr<AtomicOutput>> create(const std::string& destination);
    ~AtomicOutput();
    AtomicOutput(const AtomicOutput&) = delete;
    AtomicOutput& operator=(const AtomicOutput&) = delete;

    // The absolute folder the destination goes into.
    const std::string& destinationFolder() const { return destinationFolder_; }
    // Where to build the file that commit() moves to the destination.
    const std::string& stagedPath() const { return staged_.path; }
    // An absolute path in the temporary folder for an intermediate file; any
    // name but "installer", which the staged file takes.
    Result<std::string> scratchPath(const std::string& name);

    Status commit();

private:
    struct Tracked {
        std::string path;
        int slot = -1;
    };

    AtomicOutput() = default;

    std::string destinationFolder_;
    std::string destination_;
    Tracked folder_;
    Tracked staged_;
    std::vector<Tracked> scratch_;
};

}  // namespace mkinstaller
