// mkinstaller: appends a product folder, packed as a 7z archive behind the
// payload header, to the installer stub, and signs the result when asked to.

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "archive_builder.h"
#include "bundled_uninstaller.h"
#include "atomic_output.h"
#include "certificate_table.h"
#include "file_io.h"
#include "installer_signer.h"
#include "installer_writer.h"
#include "options.h"
#include "payload_layout.h"
#include "product_folder.h"
#include "signal_cleanup.h"
#include "stub_settings.h"

namespace mkinstaller {
namespace {

// 1 for a failed packaging run, 2 for a bad command line.
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// Keeps descriptors 0-2 taken, so that no file or pipe opened later can land
// on them and be mistaken for a standard stream by a child process.
void occupyStandardStreams() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        // A closed descriptor fails F_GETFD. open then takes the lowest free number, which is this
        // one because lower numbers were filled first. The descriptor is kept open on purpose.
        if (::fcntl(fd, F_GETFD) == -1) ::open("/dev/null", O_RDWR);
    }
}

// installerSize is totalSize for an unsigned installer, and the end of the signature for a signed
// one.
struct Packaged {
    PayloadLayout layout;
    std::optional<FileRange> signature;
    std::uint64_t installerSize;
};

void printSummary(const std::string& output, const Packaged& packaged, double seconds) {
    const PayloadLayout& layout = packaged.layout;
    std::printf("mkinstaller: wrote %s\n", output.c_str());
    std::printf("  stub image      %llu bytes\n", static_cast<unsigned long long>(layout.imageSize));
    std::printf("  payload header  at offset %llu\n", static_cast<unsigned long long>(layout.headerOffset));
    std::printf("  archive         at offset %llu, %llu bytes\n", static_cast<unsigned long long>(layout.archiveOffset),
                static_cast<unsigned long long>(layout.archiveSize));
    if (packaged.signature) {
        std::printf("  signature       at offset %llu, %llu bytes\n",
                    static_cast<unsigned long long>(packaged.signature->offset),
                    static_cast<unsigned long long>(packaged.signature->size));
    }
    std::printf("  installer       %llu bytes\n", static_cast<unsigned long long>(packaged.installerSize));
    std::printf("  time            %.1f s\n", seconds);
}

// A signature in the stub would end up in front of the payload, where it
// covers nothing behind it and no longer matches the file.
Status checkStubUnsigned(const std::string& path, const Bytes& stub) {
    // The whole stub is passed, although only its headers are read.
    const Result<std::optional<FileRange>> table = findCertificateTable(stub);
    if (!table.ok()) return Error{"stub '" + path + "': " + table.error()};
    if (table.value()) {
        return Error{"stub '" + path + "' is signed; use the unsigned stub and --sign for the installer"};
    }
    return Done{};
}

// The cheap checks run first, before any output exists: the stub, its settings and signature, the
// header, the product folder, the signing inputs and the uninstaller plan. So a failure there
// leaves nothing on disk. Once AtomicOutput exists, every early return destroys it, which removes
// the temporary files and leaves the destination as it was.
Result<Packaged> package(const Options& options) {
    const Result<Bytes> stub = readWholeFile(options.stub);
    if (!stub.ok()) return Error{"cannot read the stub: " + stub.error()};
    const Result<StubSettings> settings = readStubSettings(stub.value());
    if (!settings.ok()) return Error{"stub '" + options.stub + "': " + settings.error()};
    const Status stubUnsigned = checkStubUnsigned(options.stub, stub.value());
    if (!stubUnsigned.ok()) return Error{stubUnsigned.error()};
    // The header is built from the stub's payload flag and its exact size.
    const Result<PayloadHeader> header = formatPayloadHeader(settings.value().payloadFlag, stub.value().size());
    if (!header.ok()) return Error{"stub '" + options.stub + "': " + header.error()};

    const Result<std::string> product = checkProductFolder(options.product);
    if (!product.ok()) return Error{product.error()};
    if (options.signing()) {
        const Status ready = checkSigningInputs(options);
        if (!ready.ok()) return Error{ready.error()};
    }
    const Result<UninstallerPlan> uninstaller = planUninstaller(options, settings.value(), product.value());
    if (!uninstaller.ok()) return Error{uninstaller.error()};

    Result<std::unique_ptr<AtomicOutput>> created = AtomicOutput::create(options.output);
    if (!created.ok()) return Error{created.error()};
    AtomicOutput& output = *created.value();
    const Status outside = checkOutputOutsideProduct(output.destinationFolder(), product.value());
    if (!outside.ok()) return Error{outside.error()};

    const Result<std::string> archive = output.scratchPath("payload.7z");
    if (!archive.ok()) return Error{archive.error()};
    std::vector<std::string> rootFiles;
    // The staged uninstaller goes to buildArchive as a root file, next to the product folder's
    // contents.
    if (uninstaller.value().bundled) {
        const Result<std::string> staged = stageUninstaller(options, uninstaller.value().name, output);
        if (!staged.ok()) return Error{staged.error()};
        rootFiles.push_back(staged.value());
    }
    const Status packed = buildArchive(options.sevenZip, product.value(), rootFiles, archive.value());
    if (!packed.ok()) return Error{packed.error()};

    // A signed installer is signed from an unsigned one into the staged file.
    Result<std::string> installer = output.stagedPath();
    // Unsigned: writeInstaller writes straight to the staged path. Signed: it writes unsigned.exe
    // in scratch, and osslsigncode writes the staged file.
    if (options.signing()) installer = output.scratchPath("unsigned.exe");
    if (!installer.ok()) return Error{installer.error()};
    const Result<PayloadLayout> layout =
        writeInstaller(installer.value(), stub.value(), header.value(), archive.value());
    if (!layout.ok()) return Error{layout.error()};
    Packaged packaged{layout.value(), std::nullopt, layout.value().totalSize};

    if (options.signing()) {
        // payloadEnd is totalSize, so the signature must lie behind the padded payload.
        const Result<FileRange> signature =
            signInstaller(options, installer.value(), output.stagedPath(), layout.value().totalSize);
        if (!signature.ok()) return Error{signature.error()};
        packaged.signature = signature.value();
        // A table at 1000000 of 8000 bytes gives an installer of 1008000 bytes.
        packaged.installerSize = signature.value().offset + signature.value().size;
    }
    // Commit comes last, so the destination changes only after every step has succeeded.
    const Status committed = output.commit();
    if (!committed.ok()) return Error{committed.error()};
    return packaged;
}

int run(int argc, const char* const* argv) {
    // Runs first, before parsing or any other open, so no later descriptor can land on 0-2.
    occupyStandardStreams();
    const Result<CommandLine> command = parseCommandLine(argc, argv);
    if (!command.ok()) {
        std::fprintf(stderr, "mkinstaller: %s\nTry 'mkinstaller --help'.\n", command.error().c_str());
        return kExitUsage;
    }
    if (command.value().showHelp) {
        std::fputs(kUsage, stdout);
        return 0;
    }

    // The cleanup is installed only for packaging runs, after help and usage errors have returned,
    // and before any child or temporary file exists.
    installSignalCleanup();
    const Options& options = command.value().options;
    const auto started = std::chrono::steady_clock::now();
    const Result<Packaged> packaged = package(options);
    // The time covers only package, not command-line parsing.
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - started;
    if (!packaged.ok()) {
        std::fprintf(stderr, "mkinstaller: %s\n", packaged.error().c_str());
        return kExitFailure;
    }
    // The summary goes to standard output only on success; errors were already printed to standard
    // error.
    printSummary(options.output, packaged.value(), taken.count());
    return 0;
}

}  // namespace
}  // namespace mkinstaller

int main(int argc, char** argv) { return mkinstaller::run(argc, argv); }
