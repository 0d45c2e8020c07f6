/*
 * Signs installers with osslsigncode and checks where it placed the signature. checkSigningInputs
 * runs before packing and checks only that the certificate, the key and the program can be found.
 * signInstaller later runs the program, flushes its output file, and reads that file's PE headers
 * back to locate the certificate table. Failure messages include the tool's output with OpenSSL
 * error-queue lines removed.
 */
#include "installer_signer.h"

#include <sys/stat.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <string_view>
#include <vector>

#include "child_process.h"
#include "file_io.h"
#include "payload_layout.h"
#include "program_lookup.h"

namespace mkinstaller {
namespace {

// The text that follows the hexadecimal thread id in an OpenSSL error-queue line.
constexpr std::string_view kOpenSslQueueMark = ":error:";

// Reading none of its bytes still opens the file and checks it is a regular one.
Status checkReadableFile(const std::string& path, const std::string& what) {
    const Result<Bytes> opened = readFileStart(path, 0);
    if (!opened.ok()) return Error{"the " + what + ": " + opened.error()};
    return Done{};
}

std::vector<std::string> osslsigncodeArguments(const Options& options, const std::string& unsignedPath,
                                               const std::string& signedPath) {
    // The hash is always SHA-256. The program name and timestamp URL are added only when given,
    // and input and output come last.
    std::vector<std::string> arguments = {"sign", "-certs", options.certificate, "-key", options.key, "-h", "sha256"};
    if (!options.programName.empty()) arguments.insert(arguments.end(), {"-n", options.programName});
    if (!options.timestampUrl.empty()) arguments.insert(arguments.end(), {"-ts", options.timestampUrl});
    arguments.insert(arguments.end(), {"-in", unsignedPath, "-out", signedPath});
    return arguments;
}

// A line of the OpenSSL error queue: "<thread id in hex>:error:...".
bool isOpenSslQueueLine(const std::string& line) {
    const auto colon = line.find(':');
    // A line that starts with ':' or has no colon at all is never treated as a queue line.
    if (colon == 0 || colon == std::string::npos) return false;
    for (std::size_t index = 0; index < colon; ++index) {
        if (!std::isxdigit(static_cast<unsigned char>(line[index]))) return false;
    }
    // "7f3a1c00:error:1E08010C:..." is dropped because its prefix is all hex digits. "Error:
    // cannot read key" is kept because 'r' is not a hex digit.
    return line.compare(colon, kOpenSslQueueMark.size(), kOpenSslQueueMark) == 0;
}

// osslsigncode's own lines name the cause; the OpenSSL error queue it dumps
// as well mostly lists the decoders that were tried on the way, which would
// bury it.
std::string withoutOpenSslQueue(const std::string& output) {
    std::string kept;
    std::size_t start = 0;
    while (start < output.size()) {
        auto end = output.find('\n', start);
        if (end == std::string::npos) end = output.size();
        const std::string line = output.substr(start, end - start);
        if (!isOpenSslQueueLine(line)) kept += line + "\n";
        // Kept lines are joined with '\n', including a final line that had no newline in the
        // input.
        start = end + 1;
    }
    const auto last = kept.find_last_not_of(" \n");
    // Trailing spaces and newlines are trimmed. If only queue lines or blanks were left, the
    // unfiltered output is returned, so the message still shows something.
    return last == std::string::npos ? output : kept.substr(0, last + 1);
}

Status runOsslsigncode(const Options& options, const std::string& unsignedPath, const std::string& signedPath) {
    const Result<std::string> program = findProgram(options.osslsigncode);
    if (!program.ok()) return Error{program.error()};

    // In the packager's own folder, where relative certificate and key paths start.
    const Result<ChildOutcome> outcome =
        runCollectingOutput(program.value(), osslsigncodeArguments(options, unsignedPath, signedPath), ".");
    if (!outcome.ok()) return Error{outcome.error()};

    const ChildOutcome& finished = outcome.value();
    // Only a normal exit with status 0 counts as success. A signal or any other status becomes an
    // error that names the certificate and key.
    if (WIFEXITED(finished.waitStatus) && WEXITSTATUS(finished.waitStatus) == 0) return Done{};
    std::string message = "'" + program.value() + "' " + describeWaitStatus(finished.waitStatus) +
                          " while signing with the certificate '" + options.certificate + "' and the key '" +
                          options.key + "'";
    if (!finished.output.empty()) message += ":\n" + withoutOpenSslQueue(finished.output);
    return Error{message};
}

Result<FileRange> locateSignature(const std::string& signedPath, std::uint64_t payloadEnd) {
    struct stat info {};
    // The size comes from the file that osslsigncode finished writing.
    if (::stat(signedPath.c_str(), &info) != 0) return systemError("cannot inspect '" + signedPath + "'", errno);
    const auto fileSize = static_cast<std::uint64_t>(info.st_size);
    const Result<Bytes> headers = readFileStart(signedPath, kPeHeadersReadSize);
    if (!headers.ok()) return Error{headers.error()};
    const Result<std::optional<FileRange>> table = findCertificateTable(headers.value());
    if (!table.ok()) return Error{"the signed installer: " + table.error()};

    // A successful run must leave a certificate table; a missing one is an error.
    if (!table.value()) return Error{"osslsigncode left the installer without a certificate table"};
    const FileRange& range = *table.value();
    // With payloadEnd 1000000 and a 1008000-byte file, a table at 1000000 of 8000 bytes passes.
    // One of 7000 bytes fails, because it ends 1000 bytes before the file does. A table starting
    // before payloadEnd would overlap the stub or the payload.
    if (range.offset < payloadEnd || range.offset + range.size != fileSize) {
        return Error{"osslsigncode put the certificate table at offset " + std::to_string(range.offset) + ", " +
                     std::to_string(range.size) + " bytes, in a " + std::to_string(fileSize) +
                     "-byte file; it must follow the payload, which ends at " + std::to_string(payloadEnd) +
                     ", and end the file"};
    }
    // The limit applies to the whole signed file, table included.
    if (fileSize > kMaxInstallerSize) {
        return Error{"the signed installer would be larger than " + std::to_string(kMaxInstallerSize) +
                     " bytes, which it cannot address"};
    }
    return range;
}

}  // namespace

Status checkSigningInputs(const Options& options) {
    Status readable = checkReadableFile(options.certificate, "signing certificate");
    // The key is checked only when the certificate is readable, so at most one of them is
    // reported.
    if (readable.ok()) readable = checkReadableFile(options.key, "signing key");
    if (!readable.ok()) return readable;
    const Result<std::string> program = findProgram(options.osslsigncode);
    if (!program.ok()) {
        return Error{program.error() + " (install the osslsigncode package or pass --osslsigncode PATH)"};
    }
    return Done{};
}

Result<FileRange> signInstaller(const Options& options, const std::string& unsignedPath,
                                const std::string& signedPath, std::uint64_t payloadEnd) {
    const Status ran = runOsslsigncode(options, unsignedPath, signedPath);
    if (!ran.ok()) return Error{ran.error()};
    // The file was written by another process, so it is flushed before its headers are read back.
    const Status synced = syncFile(signedPath);
    if (!synced.ok()) return Error{synced.error()};
    return locateSignature(signedPath, payloadEnd);
}

}  // namespace mkinstaller
