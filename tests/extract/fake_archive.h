#pragma once

#include <string>
#include <vector>

#include "extract/sevenzip_abi.h"

// One item as the fake archive describes it; VT_EMPTY leaves a property out.
struct FakeItem {
    std::wstring path;
    VARTYPE pathType = VT_BSTR;
    UINT32 attributes = 0;
    VARTYPE attributesType = VT_EMPTY;
    bool isFolder = false;
    FILETIME time = {};
    VARTYPE timeType = VT_EMPTY;
};

// An archive object that answers item properties from a table; it lives on
// the test's stack, so references do not own it.
class FakeArchive final : public IInArchive {
public:
    explicit FakeArchive(std::vector<FakeItem> items) : items_(std::move(items)) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE GetProperty(UINT32 index, PROPID propID, PROPVARIANT* value) override;

    HRESULT STDMETHODCALLTYPE Open(IInStream*, const UINT64*, IArchiveOpenCallback*) override;
    HRESULT STDMETHODCALLTYPE Close() override;
    HRESULT STDMETHODCALLTYPE GetNumberOfItems(UINT32* numItems) override;
    HRESULT STDMETHODCALLTYPE Extract(const UINT32*, UINT32, INT32, IArchiveExtractCallback*) override;
    HRESULT STDMETHODCALLTYPE GetArchiveProperty(PROPID, PROPVARIANT*) override;
    HRESULT STDMETHODCALLTYPE GetNumberOfProperties(UINT32*) override;
    HRESULT STDMETHODCALLTYPE GetPropertyInfo(UINT32, BSTR*, PROPID*, VARTYPE*) override;
    HRESULT STDMETHODCALLTYPE GetNumberOfArchiveProperties(UINT32*) override;
    HRESULT STDMETHODCALLTYPE GetArchivePropertyInfo(UINT32, BSTR*, PROPID*, VARTYPE*) override;

private:
    std::vector<FakeItem> items_;
};
