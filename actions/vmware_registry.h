#pragma once

#include <windows.h>

#include <string>

// Where an installed VMware Workstation registers itself, below
// HKEY_LOCAL_MACHINE in the 64-bit view on 64-bit Windows.
constexpr char kVMwareAppPathsKey[] =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\vmware.exe";
constexpr char kVMwareProductKey[] = "SOFTWARE\\Wow6432Node\\VMware, Inc.\\VMware Workstation";

// KEY_READ, plus KEY_WOW64_64KEY when this 32-bit process runs on 64-bit
// Windows, so the keys are read where VMware's own setup wrote them.
REGSAM VMwareRegistryAccess();

bool VMwareAppPathsKeyExists();

// A text value of one of the keys above; empty when the key or value is
// missing, is not REG_SZ or REG_EXPAND_SZ, does not end in a NUL or does not
// fit in 1024 bytes.
std::string ReadVMwareRegistryText(const char* keyPath, const char* valueName);
