/*
 * Answers the archive library while it opens the archive. Progress reports are accepted and
 * ignored, and a password request is handed to AnswerPasswordRequest with no password.
 */
#include "extract/archive_open_callback.h"

#include "extract/text_password.h"

HRESULT STDMETHODCALLTYPE CArchiveOpenCallback::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    // IUnknown is answered through the ICryptoGetTextPassword base, so both ids give the same
    // pointer.
    if (IsEqualGUID(iid, kIidUnknown) || IsEqualGUID(iid, kIidCryptoGetTextPassword)) {
        return Answer(static_cast<ICryptoGetTextPassword*>(this), object);
    }
    return E_NOINTERFACE;
}

HRESULT STDMETHODCALLTYPE CArchiveOpenCallback::SetTotal(const UINT64*, const UINT64*) {
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CArchiveOpenCallback::SetCompleted(const UINT64*, const UINT64*) {
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CArchiveOpenCallback::CryptoGetTextPassword(BSTR* password) {
    return AnswerPasswordRequest(false, std::wstring(), password);
}
