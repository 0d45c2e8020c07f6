#include "options.h"

#include <iterator>
#include <string_view>

namespace mkinstaller {

const char kUsage[] = R"(Usage: mkinstaller --stub STUB.exe --product DIR --out SETUP.exe [--7zz PATH]

Builds a single-file installer: the stub executable, then the content of the
product folder as an encrypted 7z archive behind a payload header that the
stub looks for at run time.

Options:
  --stub STUB.exe   the installer executable to put first; the payload flag
                    comes from its embedded info.ini ([OFFSET_FLAG] flag)
  --product DIR     the folder to install; everything in it is packed, hidden
                    files and empty folders included, paths relative to it
  --out SETUP.exe   the installer to write; an existing file is replaced only
                    when packaging succeeds
  --7zz PATH        the 7-Zip command-line program to pack with
                    (default: 7zz, looked up in PATH)
  --help            show this help and exit

Exit status: 0 on success, 1 when packaging fails, 2 on a usage error.
)";

namespace {

struct ValueOption {
    std::string_view name;
    std::string Options::*field;
    bool required;
};

constexpr ValueOption kValueOptions[] = {
    {"--stub", &Options::stub, true},
    {"--product", &Options::product, true},
    {"--out", &Options::output, true},
    {"--7zz", &Options::sevenZip, false},
};

}  // namespace

Result<CommandLine> parseCommandLine(int argc, const char* const* argv) {
    CommandLine command;
    bool given[std::size(kValueOptions)] = {};

    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        if (argument == "--help" || argument == "-h") {
            command.showHelp = true;
            return command;
        }
        std::size_t option = 0;
        while (option < std::size(kValueOptions) && kValueOptions[option].name != argument) ++option;
        if (option == std::size(kValueOptions)) return Error{"unknown argument '" + argument + "'"};
        if (given[option]) return Error{"option " + argument + " given twice"};
        if (index + 1 >= argc || argv[index + 1][0] == '\0') return Error{"option " + argument + " needs a value"};
        command.options.*kValueOptions[option].field = argv[++index];
        given[option] = true;
    }

    for (std::size_t option = 0; option < std::size(kValueOptions); ++option) {
        if (kValueOptions[option].required && !given[option]) {
            return Error{"missing option " + std::string(kValueOptions[option].name)};
        }
    }
    return command;
}

}  // namespace mkinstaller
