/*
 * Writes one extracted item to a file that the archive library fills through IOutStream calls,
 * while the owner opens it, sets its time and closes it around them. Write splits each request
 * into chunks of at most kMaxFileRequest and adds what landed to processedSize_, which OpenFile
 * resets to zero. SetSize moves the file pointer to resize and then puts it back where it was.
 */
#include "extract/out_file_stream.h"

#include "extract/file_stream_io.h"
#include "extract/last_error_status.h"

bool COutFileStream::OpenFile(const std::wstring& path, DWORD creationDisposition) {
    file_.Reset(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                            creationDisposition, FILE_ATTRIBUTE_NORMAL, nullptr));
    processedSize_ = 0;
    return file_.Valid();
}

bool COutFileStream::SetLastWriteTime(const FILETIME& time) {
    return SetFileTime(file_.Get(), nullptr, nullptr, &time) != 0;
}

HRESULT COutFileStream::CloseFile() {
    HANDLE file = file_.Release();
    // A stream that was never opened, or whose open failed, has nothing to close and reports
    // success.
    if (file == nullptr || file == INVALID_HANDLE_VALUE) return S_OK;
    return CloseHandle(file) ? S_OK : StatusFromLastError();
}

HRESULT STDMETHODCALLTYPE COutFileStream::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    // Both ids yield the same IOutStream pointer, and any other id gets E_NOINTERFACE.
    if (IsEqualGUID(iid, kIidUnknown) || IsEqualGUID(iid, kIidOutStream)) {
        return Answer(static_cast<IOutStream*>(this), object);
    }
    return E_NOINTERFACE;
}

HRESULT STDMETHODCALLTYPE COutFileStream::Write(const void* data, UINT32 size,
                                                UINT32* processedSize) {
    const char* bytes = static_cast<const char*>(data);
    UINT32 total = 0;
    BOOL ok = TRUE;
    while (total < size) {
        const UINT32 left = size - total;
        DWORD written = 0;
        ok = WriteFile(file_.Get(), bytes + total, left < kMaxFileRequest ? left : kMaxFileRequest,
                       &written, nullptr);
        total += written;
        // A write of zero bytes ends the loop, since it would otherwise repeat forever; the short
        // count still reaches processedSize, and the status stays S_OK when WriteFile itself
        // succeeded.
        if (!ok || written == 0) break;
    }
    processedSize_ += total;
    if (processedSize) *processedSize = total;
    return ok ? S_OK : StatusFromLastError();
}

HRESULT STDMETHODCALLTYPE COutFileStream::Seek(INT64 offset, UINT32 seekOrigin,
                                               UINT64* newPosition) {
    return SeekFile(file_.Get(), offset, seekOrigin, newPosition);
}

HRESULT STDMETHODCALLTYPE COutFileStream::SetSize(UINT64 newSize) {
    UINT64 position = 0;
    if (SeekFile(file_.Get(), 0, kSeekCurrent, &position) != S_OK) return E_FAIL;
    UINT64 landed = 0;
    // If the pointer lands anywhere but newSize, SetEndOfFile would cut at the wrong place, so it
    // is skipped and the call fails.
    const bool resized = SeekFile(file_.Get(), static_cast<INT64>(newSize), kSeekSet, &landed) == S_OK &&
                         landed == newSize && SetEndOfFile(file_.Get());
    const bool restored = SeekFile(file_.Get(), static_cast<INT64>(position), kSeekSet, nullptr) == S_OK;
    return resized && restored ? S_OK : E_FAIL;
}
