#pragma once

#include <string>

#include "extract/com_object.h"
#include "extract/sevenzip_abi.h"
#include "platform/unique_handle.h"

// Receives the bytes of one extracted item.
class COutFileStream final : public CMyUnknownImp<COutFileStream, IOutStream> {
public:
    // Opens the file for writing with the given creation disposition.
    bool OpenFile(const std::wstring& path, DWORD creationDisposition);
    // Sets only the last-write time.
    bool SetLastWriteTime(const FILETIME& time);
    // 0, or the status of the failed close.
    HRESULT CloseFile();
    // Bytes written since the file was opened.
    UINT64 ProcessedSize() const { return processedSize_; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    HRESULT STDMETHODCALLTYPE Write(const void* data, UINT32 size, UINT32* processedSize) override;
    HRESULT STDMETHODCALLTYPE Seek(INT64 offset, UINT32 seekOrigin, UINT64* newPosition) override;
    HRESULT STDMETHODCALLTYPE SetSize(UINT64 newSize) override;

private:
    UniqueHandle file_;
    UINT64 processedSize_ = 0;
};
