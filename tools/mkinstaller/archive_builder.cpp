#include "archive_builder.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "child_process.h"
#include "packing_progress.h"
#include "extract/archive_password.h"
#include "program_lookup.h"

namespace mkinstaller {
namespace {

// Packs the current folder and `rootFiles` into `archivePath`.
std::vector<std::string> sevenZipArguments(const std::string& archivePath, const std::vector<std::string>& rootFiles,
                                           bool progress) {
    std::vector<std::string> arguments = {
        "a", "-t7z",
        // The installer opens the archive without a password and only
        // supplies it for item data: compressed, unencrypted headers.
        "-mhc=on", "-mhe=off", std::string("-p") + kArchivePassword,
        // LZMA2 split into 8 MiB blocks, which the installer's archive
        // library decodes on several threads; a dictionary larger than a
        // block would gain nothing, since each block starts afresh.
        "-m0=LZMA2:d=8m:c=8m", "-mmt=2",
        // Progress only for a terminal to show it on.
        "-bso0", progress ? "-bsp1" : "-bsp0", "-y", "--", archivePath, ".",
    };
    // 7-Zip stores a file named by an absolute path under its name alone.
    arguments.insert(arguments.end(), rootFiles.begin(), rootFiles.end());
    return arguments;
}

}  // namespace

Status buildArchive(const std::string& sevenZip, const std::string& productFolder,
                    const std::vector<std::string>& rootFiles, const std::string& archivePath) {
    const Result<std::string> program = findProgram(sevenZip);
    if (!program.ok()) return Error{program.error() + " (install the 7zip package or pass --7zz PATH)"};

    const bool terminal = ::isatty(STDOUT_FILENO) == 1;
    PackingProgress progress(stdout);
    OutputWatcher watcher;
    if (terminal) watcher = [&progress](const char* data, std::size_t size) { progress.feed(data, size); };
    const Result<ChildOutcome> outcome =
        runCollectingOutput(program.value(), sevenZipArguments(archivePath, rootFiles, terminal), productFolder, watcher);
    progress.finish();
    if (!outcome.ok()) return Error{outcome.error()};

    const ChildOutcome& finished = outcome.value();
    if (WIFEXITED(finished.waitStatus) && WEXITSTATUS(finished.waitStatus) == 0) return Done{};
    std::string message = "'" + program.value() + "' " + describeWaitStatus(finished.waitStatus) +
                          " while packing '" + productFolder + "'";
    if (!finished.output.empty()) message += ":\n" + finished.output;
    return Error{message};
}

}  // namespace mkinstaller
