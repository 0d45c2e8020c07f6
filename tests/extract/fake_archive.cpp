/*
 * Implements an IInArchive whose item count and item properties come from a FakeItem table, so
 * code that reads item properties can be tested without the real library. GetProperty lets each
 * item supply a property of the right type, a wrong type or none at all. Opening, extracting and
 * archive-level queries return E_NOTIMPL, Close succeeds, and QueryInterface offers nothing.
 */
#include "tests/extract/fake_archive.h"

HRESULT STDMETHODCALLTYPE FakeArchive::QueryInterface(REFIID, void** object) {
    *object = nullptr;
    return E_NOINTERFACE;
}

HRESULT STDMETHODCALLTYPE FakeArchive::GetProperty(UINT32 index, PROPID propID, PROPVARIANT* value) {
    // Initialised first, so an out-of-range index or an unknown property leaves VT_EMPTY.
    PropVariantInit(value);
    if (index >= items_.size()) return E_INVALIDARG;
    const FakeItem& item = items_[index];
    switch (propID) {
        case kpidPath:
            // The variant type comes from the table: VT_BSTR gives the path, VT_UI4 gives a number
            // where a path belongs, and VT_EMPTY gives no path.
            value->vt = item.pathType;
            if (item.pathType == VT_BSTR) value->bstrVal = SysAllocString(item.path.c_str());
            if (item.pathType == VT_UI4) value->ulVal = 1;
            break;
        case kpidAttrib:
            value->vt = item.attributesType;
            if (item.attributesType == VT_UI4) value->ulVal = item.attributes;
            // A string where a number belongs, for the wrong-type attribute case.
            if (item.attributesType == VT_BSTR) value->bstrVal = SysAllocString(L"not a number");
            break;
        case kpidIsDir:
            value->vt = VT_BOOL;
            value->boolVal = item.isFolder ? VARIANT_TRUE : VARIANT_FALSE;
            break;
        case kpidMTime:
            value->vt = item.timeType;
            if (item.timeType == VT_FILETIME) value->filetime = item.time;
            break;
        case kpidSize:
            // Each item reports a size of 0.
            value->vt = VT_UI8;
            value->uhVal.QuadPart = 0;
            break;
        // Other properties stay empty, but the call still succeeds.
        default: break;
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE FakeArchive::Open(IInStream*, const UINT64*, IArchiveOpenCallback*) {
    return E_NOTIMPL;
}
HRESULT STDMETHODCALLTYPE FakeArchive::Close() { return S_OK; }
HRESULT STDMETHODCALLTYPE FakeArchive::GetNumberOfItems(UINT32* numItems) {
    *numItems = static_cast<UINT32>(items_.size());
    return S_OK;
}
HRESULT STDMETHODCALLTYPE FakeArchive::Extract(const UINT32*, UINT32, INT32, IArchiveExtractCallback*) {
    return E_NOTIMPL;
}
HRESULT STDMETHODCALLTYPE FakeArchive::GetArchiveProperty(PROPID, PROPVARIANT*) { return E_NOTIMPL; }
HRESULT STDMETHODCALLTYPE FakeArchive::GetNumberOfProperties(UINT32*) { return E_NOTIMPL; }
HRESULT STDMETHODCALLTYPE FakeArchive::GetPropertyInfo(UINT32, BSTR*, PROPID*, VARTYPE*) {
    return E_NOTIMPL;
}
HRESULT STDMETHODCALLTYPE FakeArchive::GetNumberOfArchiveProperties(UINT32*) { return E_NOTIMPL; }
HRESULT STDMETHODCALLTYPE FakeArchive::GetArchivePropertyInfo(UINT32, BSTR*, PROPID*, VARTYPE*) {
    return E_NOTIMPL;
}
