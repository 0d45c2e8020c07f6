/*
 * Drives one archive extraction through the archive library. Extract loads the library, creates a
 * 7z archive object from its export, opens the input file from the given offset, then hands a
 * CArchiveExtractCallback the output folder, password, creation record and this object as progress
 * sink; each failing step returns its own error code through ReportExtractFailure. The singleton's
 * path and progress settings feed every call.
 */
#include "extract/archive_extractor.h"

#include <windows.h>

#include <new>

#include "extract/archive_extract_callback.h"
#include "extract/archive_open_callback.h"
#include "extract/archive_password.h"
#include "extract/debug_output.h"
#include "extract/in_file_stream.h"
#include "extract/library.h"
#include "extract/sevenzip_abi.h"
#include "extract/text_password.h"
#include "platform/text_utils.h"

namespace {

// Every extraction starts with this pause, part of the installer's timing.
constexpr DWORD kStartDelayMs = 200;
// How far past the starting position the library looks for the signature.
constexpr UINT64 kSignatureSearchWindow = 1 << 23;
// With no index list, this count asks the library for every item.
constexpr UINT32 kAllItems = 0xFFFFFFFF;

}  // namespace

ArchiveExtractor& ArchiveExtractor::Instance() {
    // A function-local static is initialized once even when threads race for it.
    static ArchiveExtractor instance;
    return instance;
}

void ArchiveExtractor::SetLibraryPath(const std::string& path) { libraryPath_ = ToWideString(path); }

std::wstring ArchiveExtractor::GetLibraryPath() const { return libraryPath_; }

void ArchiveExtractor::SetProgressEnabled(bool enabled) { progressEnabled_ = enabled; }

int ArchiveExtractor::SetProgressCallback(ProgressCallback callback) {
    progressCallback_ = callback;
    progressEnabled_ = true;
    return 0;
}

void ArchiveExtractor::ReportProgress(int percent) const {
    if (progressEnabled_ && progressCallback_) progressCallback_(percent);
}

int ArchiveExtractor::Extract(const std::wstring& archiveFile, const std::string& outputFolder,
                              std::int64_t offset, const std::string& password) {
    const std::wstring libraryPath = libraryPath_;
    // The pause comes before the library is loaded, so every call, failing ones included, takes at
    // least this long.
    Sleep(kStartDelayMs);
    WriteDebugLine(L"加载7z库,7z库文件地址为%ls\n", libraryPath);

    // Declared in this order so that everything the library made is released
    // before the library itself goes.
    CLibrary library;
    if (!library.Load(libraryPath)) {
        // Only the load failure carries the system error code.
        return ReportExtractFailure(EXTRACT_ERR_LOAD_LIBRARY, static_cast<long>(GetLastError()), {});
    }
    const auto createObject =
        FunctionFromProc<CreateObjectFunction>(library.Export(kCreateObjectExport));
    if (createObject == nullptr) return ReportExtractFailure(EXTRACT_ERR_NO_ENTRY, 0, {});

    ComPtr<IInArchive> archive;
    const HRESULT created =
        createObject(&kClsid7zFormat, &kIidInArchive, reinterpret_cast<void**>(archive.Receive()));
    if (created != S_OK || !archive) return ReportExtractFailure(EXTRACT_ERR_CREATE_OBJECT, 0, {});

    ComPtr<CInFileStream> stream(new (std::nothrow) CInFileStream);
    if (!stream || !stream->OpenFile(archiveFile)) {
        return ReportExtractFailure(EXTRACT_ERR_OPEN_FILE, 0, archiveFile);
    }
    {
        // The open callback lives only in this block and is released once Open has returned.
        ComPtr<CArchiveOpenCallback> openCallback(new (std::nothrow) CArchiveOpenCallback);
        if (offset > 0) stream->Seek(offset, kSeekSet, nullptr);
        // 1 << 23 bytes is 8 MiB past the seek position.
        const UINT64 searchWindow = kSignatureSearchWindow;
        if (!openCallback || archive->Open(stream.Get(), &searchWindow, openCallback.Get()) != S_OK) {
            return ReportExtractFailure(EXTRACT_ERR_OPEN_ARCHIVE, 0, archiveFile);
        }
    }

    ComPtr<CArchiveExtractCallback> extractCallback(new (std::nothrow) CArchiveExtractCallback);
    if (!extractCallback) return ReportExtractFailure(EXTRACT_ERR_EXTRACT, E_OUTOFMEMORY, archiveFile);
    const std::wstring output = ToWideString(outputFolder);
    WriteDebugLine(L"解压路径为%ls\n", output);
    extractCallback->Initialize(archive.Get(), output);
    // An empty password string marks the extraction as having no password.
    extractCallback->SetPassword(!password.empty(), WidenPasswordBytes(password));
    extractCallback->SetCreationRecord(creationRecord_);
    // Percents pass back through ProgressEnabled and ReportProgress, so the enabled flag and
    // stored callback still govern them.
    extractCallback->SetProgressSink(this);

    // The third argument 0 asks for real extraction rather than testing.
    HRESULT status = archive->Extract(nullptr, kAllItems, 0, extractCallback.Get());
    // The library finishes with success even when items came out damaged.
    if (status == S_OK && extractCallback->ErrorCount() != 0) status = E_FAIL;
    if (status != S_OK) return ReportExtractFailure(EXTRACT_ERR_EXTRACT, status, archiveFile);

    // 100 is sent only after the error count has been checked, so a damaged extraction never
    // reaches it.
    ReportProgress(100);
    return EXTRACT_OK;
}

int ExtractPayload(const std::wstring& archiveFile, const std::string& outputFolder,
                   std::int64_t offset) {
    return ArchiveExtractor::Instance().Extract(archiveFile, outputFolder, offset,
                                                kArchivePassword);
}
