/*
 * Decides whether the packager adds its own uninstaller to the payload, and puts that file into
 * the scratch folder. planUninstaller runs before any output exists and reads only the
 * uninstaller's PE headers, so a bad file is refused before packing starts. stageUninstaller runs
 * later and uses the name that planUninstaller chose. Both find the source through
 * uninstallerSource, so the file that was checked is the file that gets staged.
 */
#include "bundled_uninstaller.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "certificate_table.h"
#include "file_io.h"
#include "installer_signer.h"
#include "product_folder.h"
#include "unique_fd.h"

namespace mkinstaller {
namespace {

// Gives "." for a bare name such as "stub.exe", "/" for "/stub.exe", and "a/b" for "a/b/stub.exe".
std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

Status copyFile(const std::string& from, const std::string& to) {
    const Result<Bytes> content = readWholeFile(from);
    if (!content.ok()) return Error{content.error()};
    // O_EXCL makes the copy fail instead of overwriting a file already at `to`. The whole source
    // is read into memory before the target is created.
    UniqueFd out(::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (!out.valid()) return systemError("cannot create '" + to + "'", errno);
    const Status written = writeAll(out.get(), content.value().data(), content.value().size(), to);
    if (!written.ok()) return written;
    // A failing close is reported as a write failure, so the copy is not treated as complete.
    if (out.close() != 0) return systemError("cannot write '" + to + "'", errno);
    return Done{};
}

// `options.uninstaller`, or the program beside the stub when none is given.
std::string uninstallerSource(const Options& options) {
    if (!options.uninstaller.empty()) return options.uninstaller;
    return folderOf(options.stub) + "/uninstall.exe";
}

Status checkUninstaller(const Options& options) {
    const std::string source = uninstallerSource(options);
    // Reads just enough for the PE headers. The hint is added only when the default path beside
    // the stub was used.
    const Result<Bytes> headers = readFileStart(source, kPeHeadersReadSize);
    if (!headers.ok()) {
        return Error{"the uninstaller: " + headers.error() +
                     (options.uninstaller.empty() ? " (build it beside the stub or pass --uninstaller PATH)" : "")};
    }
    const Result<std::optional<FileRange>> table = findCertificateTable(headers.value());
    if (!table.ok()) return Error{"the uninstaller '" + source + "': " + table.error()};
    // An already signed uninstaller is refused only when signing is requested; unsigned builds
    // accept either kind.
    if (table.value() && options.signing()) {
        return Error{"the uninstaller '" + source + "' is signed already; use the unsigned one with --sign"};
    }
    return Done{};
}

}  // namespace

Result<UninstallerPlan> planUninstaller(const Options& options, const StubSettings& settings,
                                        const std::string& productFolder) {
    // An empty plan means bundled is false and there is no name, so nothing is staged or added to
    // the archive.
    if (settings.uninstallerName.empty()) {
        std::printf("mkinstaller: the stub's info.ini registers no uninstaller (UninstallString); none is added\n");
        return UninstallerPlan{};
    }
    const Result<std::optional<std::string>> own = findProductFile(productFolder, settings.uninstallerName);
    if (!own.ok()) return Error{own.error()};
    // The name stored is the one findProductFile returned, and bundled stays false, so the
    // product's own file is packed with the folder.
    if (own.value()) {
        std::printf("mkinstaller: the product folder has its own '%s'; it is packed instead of ours\n",
                    own.value()->c_str());
        return UninstallerPlan{false, *own.value()};
    }
    // The source file is checked only when our uninstaller will really be bundled.
    const Status usable = checkUninstaller(options);
    if (!usable.ok()) return Error{usable.error()};
    return UninstallerPlan{true, settings.uninstallerName};
}

Result<std::string> stageUninstaller(const Options& options, const std::string& name, AtomicOutput& output) {
    const Result<std::string> staged = output.scratchPath(name);
    if (!staged.ok()) return Error{staged.error()};
    const std::string source = uninstallerSource(options);
    // Without signing, the file is copied byte for byte.
    if (!options.signing()) {
        const Status copied = copyFile(source, staged.value());
        if (!copied.ok()) return Error{copied.error()};
        return staged.value();
    }
    // The image is read only for its size. That size becomes payloadEnd, so the certificate table
    // must follow every byte of the unsigned uninstaller and end the file.
    const Result<Bytes> image = readWholeFile(source);
    if (!image.ok()) return Error{"the uninstaller: " + image.error()};
    const Result<FileRange> signature = signInstaller(options, source, staged.value(), image.value().size());
    if (!signature.ok()) return Error{"signing the uninstaller: " + signature.error()};
    return staged.value();
}

}  // namespace mkinstaller
