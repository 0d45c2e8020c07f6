#pragma once

#include "extract/com_object.h"
#include "extract/sevenzip_abi.h"

// Serves the archive library while it opens the archive. The payload's
// headers are not encrypted, so it has no password to give: a request for
// one fails the opening.
class CArchiveOpenCallback final
    : public CMyUnknownImp<CArchiveOpenCallback, IArchiveOpenCallback, ICryptoGetTextPassword> {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    HRESULT STDMETHODCALLTYPE SetTotal(const UINT64* files, const UINT64* bytes) override;
    HRESULT STDMETHODCALLTYPE SetCompleted(const UINT64* files, const UINT64* bytes) override;
    HRESULT STDMETHODCALLTYPE CryptoGetTextPassword(BSTR* password) override;
};
