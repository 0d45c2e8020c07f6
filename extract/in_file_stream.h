#pragma once

#include <string>

#include "extract/com_object.h"
#include "extract/sevenzip_abi.h"
#include "platform/unique_handle.h"

// Random read access to a file for the archive library. Position 0 is the
// file's first byte; the driver seeks to where the archive search begins.
class CInFileStream final
    : public CMyUnknownImp<CInFileStream, IInStream, IStreamGetSize, IStreamGetProps,
                           IStreamGetProps2> {
public:
    // Opens the file for reading (shared with other readers).
    bool OpenFile(const std::wstring& path);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    HRESULT STDMETHODCALLTYPE Read(void* data, UINT32 size, UINT32* processedSize) override;
    HRESULT STDMETHODCALLTYPE Seek(INT64 offset, UINT32 seekOrigin, UINT64* newPosition) override;
    HRESULT STDMETHODCALLTYPE GetSize(UINT64* size) override;
    HRESULT STDMETHODCALLTYPE GetProps(UINT64* size, FILETIME* cTime, FILETIME* aTime,
                                       FILETIME* mTime, UINT32* attrib) override;
    HRESULT STDMETHODCALLTYPE GetProps2(CStreamFileProps* props) override;

private:
    UniqueHandle file_;
};
