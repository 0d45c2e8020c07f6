// journal_bench PRODUCT INSTALL_DIR [RUNS]: times the install journal of an
// installation of the product folder PRODUCT into INSTALL_DIR: the run
// begun, every folder and file noted as the extraction notes them (under
// INSTALL_DIR), the four links and the pin noted, the run finished. Each run
// starts a fresh journal. Prints one line: the numbers of files, folders
// and records, the journal's size, the first run and the median and fastest
// of all runs, in milliseconds.

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "actions/install_journal.h"
#include "actions/installed_items.h"
#include "platform/unique_handle.h"

namespace {

constexpr int kDefaultRuns = 5;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Tree {
    std::vector<std::wstring> folders;  // parents first
    std::vector<std::wstring> files;
};

// Every folder and file below `folder`, relative to `root` ("a\\b.txt").
void Walk(const std::wstring& root, const std::wstring& relative, Tree& tree) {
    WIN32_FIND_DATAW found = {};
    const std::wstring folder = relative.empty() ? root : root + L"\\" + relative;
    UniqueFindHandle search(FindFirstFileW((folder + L"\\*").c_str(), &found));
    if (!search.Valid()) return;
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        const std::wstring path = relative.empty() ? name : relative + L"\\" + name;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            tree.folders.push_back(path);
            Walk(root, path, tree);
        } else {
            tree.files.push_back(path);
        }
    } while (FindNextFileW(search.Get(), &found));
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: journal_bench PRODUCT INSTALL_DIR [RUNS]\n");
        return 2;
    }
    const int runs = argc == 4 ? _wtoi(argv[3]) : kDefaultRuns;
    if (runs < 1) {
        std::fprintf(stderr, "journal_bench: RUNS must be at least 1\n");
        return 2;
    }
    Tree tree;
    Walk(argv[1], L"", tree);
    const std::wstring installDir = argv[2];
    if (!CreateDirectoryW(installDir.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
        std::fprintf(stderr, "journal_bench: cannot make the install folder\n");
        return 1;
    }
    const std::wstring journalPath = InstallJournalPath(installDir);
    std::vector<double> times;
    std::size_t records = 0;
    for (int run = 0; run < runs; ++run) {
        DeleteFileW(journalPath.c_str());
        const auto start = std::chrono::steady_clock::now();
        CInstallJournal journal;
        if (!journal.BeginRun(installDir, false)) {
            std::fprintf(stderr, "journal_bench: cannot write the journal\n");
            return 1;
        }
        for (const std::wstring& folder : tree.folders) journal.FolderCreated(installDir + L"\\" + folder);
        for (const std::wstring& file : tree.files) journal.FileCreating(installDir + L"\\" + file);
        for (const wchar_t* link : {L"Desktop\\Q.lnk", L"Programs\\VERezodadod\\Q.lnk",
                                    L"Programs\\VERezodadod\\U.lnk", L"Startup\\Q.lnk"}) {
            journal.Append(JournalRecordKind::LinkSaved, {L"C:\\Users\\Public\\" + std::wstring(link)});
        }
        journal.Append(JournalRecordKind::PinAdded,
                       {installDir + L"\\VERezodadod.exe", L"pin command", L"unpin command"});
        journal.FinishRun();
        const auto stop = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::milli>(stop - start).count());
        records = journal.RunRecords().size();
    }
    WIN32_FILE_ATTRIBUTE_DATA attributes = {};
    GetFileAttributesExW(journalPath.c_str(), GetFileExInfoStandard, &attributes);
    std::printf("files=%u folders=%u records=%u journal_bytes=%lu runs=%d first_ms=%.1f "
                "median_ms=%.1f min_ms=%.1f\n",
                static_cast<unsigned>(tree.files.size()), static_cast<unsigned>(tree.folders.size()),
                static_cast<unsigned>(records), attributes.nFileSizeLow, runs, times.front(),
                Median(times), *std::min_element(times.begin(), times.end()));
    DeleteFileW(journalPath.c_str());
    RemoveDirectoryW(installDir.c_str());
    return 0;
}
