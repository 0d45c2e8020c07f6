#pragma once

#include <cstdint>
#include <string>

#include "extract/creation_record.h"
#include "extract/extract_result.h"
#include "extract/progress_sink.h"

// Receives each new whole percent of an extraction.
using ProgressCallback = void (*)(int percent);

// Binds to the archive library for one extraction at a time and extracts an
// archive found in a file into a folder. One object per process.
//
// The library path and the progress settings are written before the
// extraction starts (by the thread that starts the worker, or the worker
// itself) and only read while it runs, so they carry no lock.
class ArchiveExtractor final : public IProgressSink {
public:
    // Created on the first call, from whichever thread comes first.
    static ArchiveExtractor& Instance();

    ArchiveExtractor(const ArchiveExtractor&) = delete;
    ArchiveExtractor& operator=(const ArchiveExtractor&) = delete;

    // The ANSI path of the library file, kept widened under the "chs" locale.
    void SetLibraryPath(const std::string& path);
    std::wstring GetLibraryPath() const;

    void SetProgressEnabled(bool enabled);
    bool ProgressEnabled() const override { return progressEnabled_; }
    // Stores the callback and switches progress reporting on; gives 0.
    int SetProgressCallback(ProgressCallback callback);
    // Hands the percent to the callback while reporting is on.
    void ReportProgress(int percent) const override;

    // Where the next extractions note the files and folders they make and
    // the files they replace; none when null. The replaced files' backups
    // stay until the record's owner discards them, so that an installation
    // killed after its extraction can still be taken back whole. The record
    // must outlive those extractions.
    void SetCreationRecord(CCreationRecord* record) { creationRecord_ = record; }

    // Extracts every item of the archive file `archiveFile` into
    // `outputFolder`. The archive library looks for the archive from `offset`
    // (from the file's start when it is 0 or less) up to 8 MiB on. An empty
    // password gives none. Reports 100 once every item is out.
    int Extract(const std::wstring& archiveFile, const std::string& outputFolder,
                std::int64_t offset, const std::string& password);

private:
    ArchiveExtractor() = default;

    ProgressCallback progressCallback_ = nullptr;
    std::wstring libraryPath_;
    bool progressEnabled_ = false;
    CCreationRecord* creationRecord_ = nullptr;
};

// Extracts the installer's payload with its built-in password.
int ExtractPayload(const std::wstring& archiveFile, const std::string& outputFolder,
                   std::int64_t offset);
