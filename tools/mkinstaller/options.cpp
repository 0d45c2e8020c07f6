/*
 * Turns the program's arguments into Options by looking each one up in the kValueOptions table,
 * whose member pointers say which Options fields receive the next one or two arguments. A flag
 * array, indexed like the table, records which options were seen, so a repeated option is refused.
 * After the loop the same flags drive the table's required and signing-only checks. --help or -h
 * stops parsing at once, though errors in arguments before it are still returned first. kUsage is
 * the help text for these same options.
 */
#include "options.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace mkinstaller {

const char kUsage[] = R"(Usage: mkinstaller --stub STUB.exe --product DIR --out SETUP.exe [--7zz PATH]
                   [--uninstaller UNINSTALL.exe]
                   [--sign CERT KEY [--sign-name TEXT] [--timestamp URL]
                    [--osslsigncode PATH]]

Builds a single-file installer: the stub executable, then the content of the
product folder as an encrypted 7z archive behind a payload header that the
stub looks for at run time. With --sign the finished installer is then
signed (Authenticode, SHA-256) so that the signature covers the payload too
and its certificate table ends the file, behind the archive.

Options:
  --stub STUB.exe   the installer executable to put first; the payload flag
                    comes from its embedded info.ini ([OFFSET_FLAG] flag);
                    it must not be signed itself
  --product DIR     the folder to install; everything in it is packed, hidden
                    files and empty folders included, paths relative to it
  --out SETUP.exe   the installer to write; an existing file is replaced only
                    when packaging (and signing) succeeds
  --7zz PATH        the 7-Zip command-line program to pack with
                    (default: 7zz, looked up in PATH)
  --uninstaller UNINSTALL.exe
                    the uninstaller to add at the product's root under the
                    name the stub's info.ini gives (UninstallString), signed
                    with the installer when --sign is given (default:
                    uninstall.exe beside the stub). A product folder that has
                    a file of that name, in any letter case, keeps its own.
  --sign CERT KEY   sign the installer with osslsigncode. CERT: the signing
                    certificate, PEM or DER, in PEM optionally followed by the
                    intermediate certificates of its chain. KEY: its private
                    key, PEM or DER (PKCS#1 or PKCS#8, RSA or EC), not
                    encrypted. A key that does not belong to the certificate
                    is refused.
  --sign-name TEXT  the program name the signature records, which Windows
                    shows when it asks to run the installer; printable ASCII,
                    as the signature stores it (default: none, and Windows
                    shows the file name)
  --timestamp URL   have the signature time-stamped by this RFC 3161 server,
                    so that it stays valid after the certificate expires
  --osslsigncode PATH
                    the osslsigncode program to sign with
                    (default: osslsigncode, looked up in PATH)
  --help            show this help and exit

Exit status: 0 on success, 1 when packaging or signing fails, 2 on a usage
error.
)";

namespace {

// One row of the option table; its index in kValueOptions is also its index in parseCommandLine's
// given array.
struct ValueOption {
    std::string_view name;
    // The fields its values go to, in order; an option takes one or two.
    std::string Options::*fields[2];
    // required and onlyWhenSigning are checked only after every argument is read, so the order of
    // options on the command line does not matter.
    bool required;
    bool onlyWhenSigning;
};

// Only --sign fills two fields, certificate then key, so 'pair' in parseCommandLine is true for it
// alone. Fields not named here keep the defaults set in Options.
constexpr ValueOption kValueOptions[] = {
    {"--stub", {&Options::stub, nullptr}, true, false},
    {"--product", {&Options::product, nullptr}, true, false},
    {"--out", {&Options::output, nullptr}, true, false},
    {"--7zz", {&Options::sevenZip, nullptr}, false, false},
    {"--uninstaller", {&Options::uninstaller, nullptr}, false, false},
    {"--sign", {&Options::certificate, &Options::key}, false, false},
    {"--sign-name", {&Options::programName, nullptr}, false, true},
    {"--timestamp", {&Options::timestampUrl, nullptr}, false, true},
    {"--osslsigncode", {&Options::osslsigncode, nullptr}, false, true},
};

// Accepts only the characters from space to tilde; an empty text passes, which is how an absent
// --sign-name gets through.
bool isPrintableAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

}  // namespace

Result<CommandLine> parseCommandLine(int argc, const char* const* argv) {
    CommandLine command;
    // Zero-initialized, so every option starts as not given.
    bool given[std::size(kValueOptions)] = {};

    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        if (argument == "--help" || argument == "-h") {
            command.showHelp = true;
            return command;
        }
        // Exact-spelling linear search, with no abbreviations and no --name=value form, so
        // '--out=x' is an unknown argument.
        std::size_t option = 0;
        while (option < std::size(kValueOptions) && kValueOptions[option].name != argument) ++option;
        if (option == std::size(kValueOptions)) return Error{"unknown argument '" + argument + "'"};
        if (given[option]) return Error{"option " + argument + " given twice"};
        const bool pair = kValueOptions[option].fields[1] != nullptr;
        for (std::string Options::*field : kValueOptions[option].fields) {
            if (!field) break;
            // Whatever follows is taken as the value, so '--out --stub' sets output to '--stub'.
            // Only a missing or empty argument is refused, and --sign with one value left reports
            // that it needs two.
            if (index + 1 >= argc || argv[index + 1][0] == '\0') {
                return Error{"option " + argument + (pair ? " needs two values" : " needs a value")};
            }
            // The pre-increment consumes the value, so the outer loop's ++index moves past it.
            command.options.*field = argv[++index];
        }
        given[option] = true;
    }

    for (std::size_t option = 0; option < std::size(kValueOptions); ++option) {
        const ValueOption& rule = kValueOptions[option];
        // Missing options are reported in table order, so with no arguments at all the error names
        // --stub.
        if (rule.required && !given[option]) return Error{"missing option " + std::string(rule.name)};
        // signing() looks only at the certificate, which only --sign sets, so '--timestamp URL'
        // alone fails here.
        if (rule.onlyWhenSigning && given[option] && !command.options.signing()) {
            return Error{"option " + std::string(rule.name) + " needs --sign"};
        }
    }
    // Runs even without --sign-name, since the default empty name passes.
    if (!isPrintableAscii(command.options.programName)) {
        return Error{"the --sign-name text must be printable ASCII"};
    }
    return command;
}

}  // namespace mkinstaller
