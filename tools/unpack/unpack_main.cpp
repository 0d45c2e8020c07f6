// unpack INSTALLER OUTDIR: extracts a built installer's payload into OUTDIR
// the way the installer does (its own archive library and payload flag, the
// same locator and extraction), without installing anything.

#include <windows.h>

#include <cstdio>
#include <string>

#include "config/config_file.h"
#include "config/payload_locator.h"
#include "config/work_folder.h"
#include "extract/archive_extractor.h"
#include "extract/file_system.h"
#include "platform/ansi_text.h"
#include "platform/file_utils.h"
#include "tools/unpack/installer_resources.h"

namespace {

// Kept apart from the extraction results that the usage text lists as 1 to 6.
constexpr int kUsageExitCode = 64;

const char kUsage[] =
    "Usage: unpack INSTALLER OUTDIR\n"
    "\n"
    "Extracts the payload of a built installer into OUTDIR (created when\n"
    "missing) with the installer's own archive library, payload flag and\n"
    "extraction code, to check a release without installing it. Item lines\n"
    "and the result go to standard output, the percent to standard error.\n"
    "\n"
    "Exit status: 0 when every item came out, otherwise the absolute value of\n"
    "the extraction result (1 library not loaded, 2 no CreateObject, 3 no\n"
    "archive object, 4 installer not opened, 5 no archive found, 6 extraction\n"
    "failed); 64 on a usage error.\n";

// A private folder for the library and info.ini, removed afterwards.
class WorkFolder {
public:
    // GetTempPathA ends its path with a backslash, so the name is appended directly. The process
    // id keeps two runs at once in separate folders. A failed CreateDirectoryA is not checked
    // here; it surfaces when the resource writes fail.
    WorkFolder() {
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        path_ = std::string(temp) + "qxunpack-" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(path_.c_str(), nullptr);
    }
    ~WorkFolder() { DeleteDirectoryTree(path_, true); }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// The percent goes to standard error and is flushed line by line, so a reader sees it as it
// changes, apart from the item lines on standard output.
void PrintPercent(int percent) {
    std::fprintf(stderr, "%3d%%\n", percent);
    std::fflush(stderr);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs(kUsage, stderr);
        return kUsageExitCode;
    }
    const std::string installer = argv[1];
    const std::string outputFolder = argv[2];

    WorkFolder work;
    // A failure is only reported. Extraction still runs, and its result code then tells what went
    // wrong.
    if (!WriteInstallerWorkFiles(installer, work.Path())) {
        std::fprintf(stderr, "unpack: cannot read the archive library and info.ini of %s\n",
                     installer.c_str());
    }
    // Loaded before the payload search and the extraction run.
    LoadIniFile(work.Path() + "\\" + kIniFileName);
    const long long archiveStart = FindPayloadStart(WidenAnsi(installer));
    std::printf("Archive search starts at offset %lld\n", archiveStart);
    std::fflush(stdout);

    CreateFolderWithParents(WidenAnsi(outputFolder));
    ArchiveExtractor& extractor = ArchiveExtractor::Instance();
    // Points the shared extractor at the copied library and sets the progress callback before
    // extraction starts.
    extractor.SetLibraryPath(work.Path() + "\\" + kLibraryFileName);
    extractor.SetProgressCallback(&PrintPercent);
    const int result = ExtractPayload(WidenAnsi(installer), outputFolder, archiveStart);

    std::printf("Result %d: %s\n", result, ExtractResultMessage(result));
    // A negative result becomes its absolute value: -5 exits with 5, and 0 stays 0.
    return result < 0 ? -result : result;
}
