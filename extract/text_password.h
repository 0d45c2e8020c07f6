#pragma once

#include <windows.h>
#include <oleauto.h>

#include <string>

// What both archive callbacks answer when the library asks for the password:
// a new system string holding it, or, without one, "Password is not defined"
// on the console and E_ABORT.
HRESULT AnswerPasswordRequest(bool hasPassword, const std::wstring& password, BSTR* answer);

// A password's bytes widened one for one, as the archive was made with it.
std::wstring WidenPasswordBytes(const std::string& password);
