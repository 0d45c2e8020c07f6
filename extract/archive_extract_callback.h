#pragma once

#include <string>

#include "extract/com_object.h"
#include "extract/creation_record.h"
#include "extract/out_file_stream.h"
#include "extract/progress_sink.h"
#include "extract/sevenzip_abi.h"

// Serves the archive library while it extracts: writes each item under the
// output folder, restores its time and attributes, counts item errors,
// gives the password and turns byte counts into whole percents.
class CArchiveExtractCallback final
    : public CMyUnknownImp<CArchiveExtractCallback, IArchiveExtractCallback,
                           ICryptoGetTextPassword> {
public:
    // Items go below `outputFolder` (a backslash is added when it lacks a
    // separator at its end); the error count starts again at 0.
    void Initialize(IInArchive* archive, const std::wstring& outputFolder);
    void SetPassword(bool hasPassword, const std::wstring& password);
    // Where the files and folders this extraction makes, and the files it
    // replaces, are noted. With a record, a file already at an item's place
    // is moved aside so that it can be put back; without one it is deleted.
    void SetCreationRecord(CCreationRecord* record) { creationRecord_ = record; }
    // Where each new whole percent goes; none when null.
    void SetProgressSink(const IProgressSink* sink) { progressSink_ = sink; }
    // Items whose data came out wrong (CRC, data error, wrong password...).
    UINT64 ErrorCount() const { return errorCount_; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    HRESULT STDMETHODCALLTYPE SetTotal(UINT64 total) override;
    HRESULT STDMETHODCALLTYPE SetCompleted(const UINT64* completeValue) override;
    HRESULT STDMETHODCALLTYPE GetStream(UINT32 index, ISequentialOutStream** outStream,
                                        INT32 askExtractMode) override;
    HRESULT STDMETHODCALLTYPE PrepareOperation(INT32 askExtractMode) override;
    HRESULT STDMETHODCALLTYPE SetOperationResult(INT32 opRes) override;
    HRESULT STDMETHODCALLTYPE CryptoGetTextPassword(BSTR* password) override;

private:
    HRESULT ReadItemPath(UINT32 index);
    HRESULT ReadItemDetails(UINT32 index);
    // Clears the item's place of the file already there.
    bool MakeRoomForFile();
    HRESULT OpenOutputFile(ISequentialOutStream** outStream);
    // CreateFolderWithParents, noting each folder it made.
    void CreateFolders(const std::wstring& folder);

    ComPtr<IInArchive> archive_;
    std::wstring outputFolder_;
    std::wstring itemPath_;
    std::wstring diskPath_;
    bool extractMode_ = false;
    UINT64 totalSize_ = 0;
    FILETIME modificationTime_ = {};
    UINT32 attributes_ = 0;
    bool isFolder_ = false;
    bool attributesDefined_ = false;
    bool timeDefined_ = false;
    ComPtr<COutFileStream> outputStream_;  // the current item's open file
    UINT64 errorCount_ = 0;
    bool hasPassword_ = false;
    std::wstring password_;
    unsigned lastPercent_ = 0;
    CCreationRecord* creationRecord_ = nullptr;
    const IProgressSink* progressSink_ = nullptr;
};
