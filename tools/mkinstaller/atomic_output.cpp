/*
 * Builds the output file in a hidden ".name.partial-XXXXXX" folder beside the destination and
 * moves it into place in one rename. create resolves the destination's folder, makes the hidden
 * folder and registers it and the staged file "installer" inside it with the signal cleanup, so an
 * interrupted run removes them too. scratchPath adds tracked files in the same folder, and commit
 * renames the staged file onto the destination. The destructor removes whatever is still tracked:
 * files first, then the folder, which rmdir can only remove once it is empty.
 */
#include "atomic_output.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "signal_cleanup.h"

namespace mkinstaller {
namespace {

constexpr char kStagedName[] = "installer";

struct SplitPath {
    std::string folder;
    std::string name;
};

// "setup.exe" gives {".", "setup.exe"}, "/setup.exe" gives {"/", "setup.exe"}, and "out/" gives an
// empty name, which create rejects.
SplitPath splitPath(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

Result<std::string> canonicalFolder(const std::string& folder) {
    // With a null buffer realpath allocates the result, which must be freed; failure leaves errno
    // for the message.
    char* resolved = ::realpath(folder.c_str(), nullptr);
    if (!resolved) return systemError("cannot use output folder '" + folder + "'", errno);
    std::string result(resolved);
    ::free(resolved);
    return result;
}

std::string joinPath(const std::string& folder, const std::string& name) {
    // Keeps the root from producing a doubled slash, as in "//name".
    return folder == "/" ? "/" + name : folder + "/" + name;
}

}  // namespace

Result<std::unique_ptr<AtomicOutput>> AtomicOutput::create(const std::string& destination) {
    const SplitPath parts = splitPath(destination);
    struct stat info {};
    // A trailing slash or an existing folder is rejected, while a destination that does not exist
    // yet passes because stat fails.
    if (parts.name.empty() || (::stat(destination.c_str(), &info) == 0 && S_ISDIR(info.st_mode))) {
        return Error{"output '" + destination + "' names a folder, not a file"};
    }
    Result<std::string> folder = canonicalFolder(parts.folder);
    if (!folder.ok()) return Error{folder.error()};

    std::unique_ptr<AtomicOutput> output(new AtomicOutput);
    output->destinationFolder_ = folder.value();
    output->destination_ = joinPath(folder.value(), parts.name);

    // For "/out/setup.exe" the pattern is "/out/.setup.exe.partial-XXXXXX"; mkdtemp overwrites the
    // Xs in place, so afterwards the pattern holds the real folder path.
    std::string pattern = joinPath(folder.value(), "." + parts.name + ".partial-XXXXXX");
    {
        // The folder must be tracked from the moment it exists.
        SignalBlock block;
        // Signals are held off until tracking is done, so an interrupt never finds the folder
        // existing but untracked; if tracking fails, the folder is removed here because nothing
        // else knows of it.
        if (!::mkdtemp(pattern.data())) {
            return systemError("cannot create a temporary folder in '" + folder.value() + "'", errno);
        }
        const Result<int> slot = trackTemporary(pattern, TemporaryKind::Folder);
        if (!slot.ok()) {
            ::rmdir(pattern.c_str());
            return Error{slot.error()};
        }
        output->folder_ = Tracked{pattern, slot.value()};
    }

    const std::string staged = joinPath(pattern, kStagedName);
    // The staged file is tracked before it exists, so cleanup also covers a run interrupted while
    // it is being written.
    const Result<int> slot = trackTemporary(staged, TemporaryKind::File);
    // Returning here destroys output, whose destructor removes the folder already tracked in
    // folder_.
    if (!slot.ok()) return Error{slot.error()};
    output->staged_ = Tracked{staged, slot.value()};
    return output;
}

Result<std::string> AtomicOutput::scratchPath(const std::string& name) {
    const std::string path = joinPath(folder_.path, name);
    // Each call tracks its path again, so asking twice for the same name adds a second entry.
    const Result<int> slot = trackTemporary(path, TemporaryKind::File);
    if (!slot.ok()) return Error{slot.error()};
    scratch_.push_back(Tracked{path, slot.value()});
    return path;
}

Status AtomicOutput::commit() {
    SignalBlock block;
    // The staged file and the destination share a folder, so rename replaces the destination in a
    // single step.
    if (::rename(staged_.path.c_str(), destination_.c_str()) != 0) {
        return systemError("cannot move the installer to '" + destination_ + "'", errno);
    }
    untrackTemporary(staged_.slot);
    // A slot of -1 marks the file as committed, so neither the destructor nor the signal cleanup
    // deletes the file now at the destination; if the rename fails, the staged file stays tracked
    // and is removed later.
    staged_.slot = -1;
    return Done{};
}

// Unlink and rmdir results are ignored; the files go before the folder because rmdir removes only
// an empty folder.
AtomicOutput::~AtomicOutput() {
    SignalBlock block;
    if (staged_.slot >= 0) {
        ::unlink(staged_.path.c_str());
        untrackTemporary(staged_.slot);
    }
    for (const Tracked& file : scratch_) {
        ::unlink(file.path.c_str());
        untrackTemporary(file.slot);
    }
    if (folder_.slot >= 0) {
        ::rmdir(folder_.path.c_str());
        untrackTemporary(folder_.slot);
    }
}

}  // namespace mkinstaller
