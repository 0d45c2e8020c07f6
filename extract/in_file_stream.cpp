/*
 * Exposes one read-only file handle to the archive library as a seekable input stream that also
 * answers size and property queries. OpenFile must succeed before any other call, since every
 * method uses the stored handle as it is. Reads are capped per call, seeks go through SeekFile,
 * and Win32 failures become HRESULTs through StatusFromLastError.
 */
#include "extract/in_file_stream.h"

#include "extract/file_stream_io.h"
#include "extract/last_error_status.h"

bool CInFileStream::OpenFile(const std::wstring& path) {
    // FILE_SHARE_READ lets other readers open the file but refuses writers while it stays open;
    // the new handle replaces whatever file_ held.
    file_.Reset(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return file_.Valid();
}

HRESULT STDMETHODCALLTYPE CInFileStream::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    // IUnknown is answered through the IInStream base; each other id that is answered gets its own
    // base pointer, and each answer adds one reference.
    if (IsEqualGUID(iid, kIidUnknown) || IsEqualGUID(iid, kIidInStream)) {
        return Answer(static_cast<IInStream*>(this), object);
    }
    if (IsEqualGUID(iid, kIidStreamGetSize)) return Answer(static_cast<IStreamGetSize*>(this), object);
    if (IsEqualGUID(iid, kIidStreamGetProps)) return Answer(static_cast<IStreamGetProps*>(this), object);
    if (IsEqualGUID(iid, kIidStreamGetProps2)) return Answer(static_cast<IStreamGetProps2*>(this), object);
    return E_NOINTERFACE;
}

HRESULT STDMETHODCALLTYPE CInFileStream::Read(void* data, UINT32 size, UINT32* processedSize) {
    DWORD read = 0;
    // A request over kMaxFileRequest is cut to it. Example: asking for 10 MiB reads at most 4 MiB,
    // and processedSize tells how much came.
    const BOOL ok = ReadFile(file_.Get(), data, size < kMaxFileRequest ? size : kMaxFileRequest,
                             &read, nullptr);
    // At the end of the file ReadFile succeeds with 0 bytes, which reaches the caller as S_OK with
    // processedSize 0.
    if (processedSize) *processedSize = read;
    return ok ? S_OK : StatusFromLastError();
}

HRESULT STDMETHODCALLTYPE CInFileStream::Seek(INT64 offset, UINT32 seekOrigin, UINT64* newPosition) {
    return SeekFile(file_.Get(), offset, seekOrigin, newPosition);
}

HRESULT STDMETHODCALLTYPE CInFileStream::GetSize(UINT64* size) {
    LARGE_INTEGER fileSize;
    if (!GetFileSizeEx(file_.Get(), &fileSize)) return StatusFromLastError();
    // A null size pointer is allowed: the size is queried but not stored.
    if (size) *size = static_cast<UINT64>(fileSize.QuadPart);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CInFileStream::GetProps(UINT64* size, FILETIME* cTime, FILETIME* aTime,
                                                  FILETIME* mTime, UINT32* attrib) {
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(file_.Get(), &info)) return StatusFromLastError();
    // The size is joined from its two 32-bit halves, the high part shifted left by 32.
    if (size) *size = (static_cast<UINT64>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    if (cTime) *cTime = info.ftCreationTime;
    if (aTime) *aTime = info.ftLastAccessTime;
    if (mTime) *mTime = info.ftLastWriteTime;
    if (attrib) *attrib = info.dwFileAttributes;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CInFileStream::GetProps2(CStreamFileProps* props) {
    // Unlike GetProps, a null target is refused here, because every field is written.
    if (props == nullptr) return E_POINTER;
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(file_.Get(), &info)) return StatusFromLastError();
    props->Size = (static_cast<UINT64>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    props->VolID = info.dwVolumeSerialNumber;
    // The 64-bit file index goes in FileID_Low and the high part is zero; together with VolID it
    // identifies the file on its volume.
    props->FileID_Low = (static_cast<UINT64>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    props->FileID_High = 0;
    props->NumLinks = 1;
    props->Attrib = info.dwFileAttributes;
    props->CTime = info.ftCreationTime;
    props->ATime = info.ftLastAccessTime;
    props->MTime = info.ftLastWriteTime;
    return S_OK;
}
