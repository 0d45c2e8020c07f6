/*
 * Lets the installer call the archive library directly. Objects come from the CreateObject export,
 * given a class id such as kClsid7zFormat and an interface id, and the installer's own streams and
 * callbacks are called back through the same vtables. The library reaches each method by its slot
 * position, not its name, so every struct must keep its methods in the declared order and list its
 * base first.
 */
#pragma once

// The interfaces of 7-Zip's archive library that the installer uses, declared
// from their documented binary interface: COM-style objects with __stdcall
// methods in the vtable order below, 7-Zip's interface ids, PROPVARIANT
// properties and BSTR strings from the system allocator.

#include <windows.h>
#include <oleauto.h>
#include <propidl.h>

// 7-Zip's interface ids follow {23170F69-40C1-278A-0000-00GG00SS0000}.
constexpr GUID SevenZipInterfaceId(unsigned char group, unsigned char sub) {
    // Only bytes 3 and 5 of the last eight vary: SevenZipInterfaceId(0x03, 0x04) gives {0x00,
    // 0x00, 0x00, 0x03, 0x00, 0x04, 0x00, 0x00}, the id that kIidOutStream uses.
    return GUID{0x23170F69, 0x40C1, 0x278A, {0x00, 0x00, 0x00, group, 0x00, sub, 0x00, 0x00}};
}

// The standard IUnknown id, which COutFileStream::QueryInterface answers alongside kIidOutStream.
inline constexpr GUID kIidUnknown = {0x00000000, 0x0000, 0x0000,
                                     {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr GUID kIidInStream = SevenZipInterfaceId(0x03, 0x03);
inline constexpr GUID kIidOutStream = SevenZipInterfaceId(0x03, 0x04);
inline constexpr GUID kIidStreamGetSize = SevenZipInterfaceId(0x03, 0x06);
inline constexpr GUID kIidStreamGetProps = SevenZipInterfaceId(0x03, 0x08);
inline constexpr GUID kIidStreamGetProps2 = SevenZipInterfaceId(0x03, 0x09);
inline constexpr GUID kIidCryptoGetTextPassword = SevenZipInterfaceId(0x05, 0x10);
inline constexpr GUID kIidInArchive = SevenZipInterfaceId(0x06, 0x60);

// The class id of the 7z format handler.
inline constexpr GUID kClsid7zFormat = {0x23170F69, 0x40C1, 0x278A,
                                        {0x10, 0x00, 0x00, 0x01, 0x10, 0x07, 0x00, 0x00}};

// The library's only entry point that the installer uses, exported by name.
using CreateObjectFunction = HRESULT(WINAPI*)(const GUID* classId, const GUID* interfaceId,
                                              void** object);
// An export found under this name through CLibrary::Export can be called once it is cast with
// FunctionFromProc<CreateObjectFunction>.
inline constexpr char kCreateObjectExport[] = "CreateObject";

// Item property ids.
enum : PROPID {
    // These are the values that GetProperty takes as propID; the result comes back in a
    // PROPVARIANT that the caller must clear, as PropVariantValue does.
    kpidPath = 3,
    kpidIsDir = 6,
    kpidSize = 7,
    kpidAttrib = 9,
    kpidMTime = 12,
};

// How the library asks for an item in GetStream and PrepareOperation.
enum : INT32 {
    // Only kAskModeExtract asks for the item's bytes to be kept; the test and skip modes come with
    // items that are only checked or passed over.
    kAskModeExtract = 0,
    kAskModeTest = 1,
    kAskModeSkip = 2,
};

// IInStream::Seek and IOutStream::Seek origins.
enum : UINT32 {
    // The same numbers as FILE_BEGIN, FILE_CURRENT and FILE_END.
    kSeekSet = 0,
    kSeekCurrent = 1,
    kSeekEnd = 2,
};

// IUnknown's three methods fill the first slots, so Read is slot 3, and each interface below
// appends its methods after its base in the same way.
struct ISequentialInStream : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Read(void* data, UINT32 size, UINT32* processedSize) = 0;
};

struct IInStream : ISequentialInStream {
    virtual HRESULT STDMETHODCALLTYPE Seek(INT64 offset, UINT32 seekOrigin,
                                           UINT64* newPosition) = 0;
};

struct ISequentialOutStream : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Write(const void* data, UINT32 size,
                                            UINT32* processedSize) = 0;
};

struct IOutStream : ISequentialOutStream {
    virtual HRESULT STDMETHODCALLTYPE Seek(INT64 offset, UINT32 seekOrigin,
                                           UINT64* newPosition) = 0;
    // SetSize comes after Seek, and COutFileStream overrides both in this order; swapping them
    // would make the library call the wrong method.
    virtual HRESULT STDMETHODCALLTYPE SetSize(UINT64 newSize) = 0;
};

struct IStreamGetSize : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetSize(UINT64* size) = 0;
};

struct IStreamGetProps : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetProps(UINT64* size, FILETIME* cTime, FILETIME* aTime,
                                               FILETIME* mTime, UINT32* attrib) = 0;
};

// GetProps2 fills this struct by its binary layout, so the order and width of its fields must not
// change.
struct CStreamFileProps {
    UINT64 Size;
    UINT64 VolID;
    UINT64 FileID_Low;
    UINT64 FileID_High;
    UINT32 NumLinks;
    UINT32 Attrib;
    FILETIME CTime;
    FILETIME ATime;
    FILETIME MTime;
};

struct IStreamGetProps2 : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetProps2(CStreamFileProps* props) = 0;
};

struct IProgress : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetTotal(UINT64 total) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetCompleted(const UINT64* completeValue) = 0;
};

struct IArchiveOpenCallback : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetTotal(const UINT64* files, const UINT64* bytes) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetCompleted(const UINT64* files, const UINT64* bytes) = 0;
};

// Deriving from IProgress puts SetTotal and SetCompleted before GetStream in the vtable.
struct IArchiveExtractCallback : IProgress {
    virtual HRESULT STDMETHODCALLTYPE GetStream(UINT32 index, ISequentialOutStream** outStream,
                                                INT32 askExtractMode) = 0;
    virtual HRESULT STDMETHODCALLTYPE PrepareOperation(INT32 askExtractMode) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetOperationResult(INT32 opRes) = 0;
};

struct ICryptoGetTextPassword : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE CryptoGetTextPassword(BSTR* password) = 0;
};

// Every slot is declared, even those the installer may not call, so that later methods such as
// GetArchiveProperty keep their positions.
struct IInArchive : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Open(IInStream* stream, const UINT64* maxCheckStartPosition,
                                           IArchiveOpenCallback* openCallback) = 0;
    virtual HRESULT STDMETHODCALLTYPE Close() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetNumberOfItems(UINT32* numItems) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetProperty(UINT32 index, PROPID propID,
                                                  PROPVARIANT* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE Extract(const UINT32* indices, UINT32 numItems,
                                              INT32 testMode,
                                              IArchiveExtractCallback* extractCallback) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetArchiveProperty(PROPID propID, PROPVARIANT* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetNumberOfProperties(UINT32* numProps) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPropertyInfo(UINT32 index, BSTR* name, PROPID* propID,
                                                      VARTYPE* varType) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetNumberOfArchiveProperties(UINT32* numProps) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetArchivePropertyInfo(UINT32 index, BSTR* name,
                                                             PROPID* propID,
                                                             VARTYPE* varType) = 0;
};
