/*
 * Answers the library's password request and turns a password of bytes into the wide form that the
 * answer carries.
 */
#include "extract/text_password.h"

#include "extract/console_output.h"

HRESULT AnswerPasswordRequest(bool hasPassword, const std::wstring& password, BSTR* answer) {
    if (answer == nullptr) return E_POINTER;
    *answer = nullptr;
    if (!hasPassword) {
        WriteConsoleError("Password is not defined");
        return E_ABORT;
    }
    *answer = SysAllocString(password.c_str());
    return *answer ? S_OK : E_OUTOFMEMORY;
}

std::wstring WidenPasswordBytes(const std::string& password) {
    std::wstring wide;
    wide.reserve(password.size());
    // Each byte goes through unsigned char first, so byte 0xE9 becomes U+00E9 rather than a
    // sign-extended value.
    for (const char byte : password) wide += static_cast<wchar_t>(static_cast<unsigned char>(byte));
    return wide;
}
