#pragma once

#include <windows.h>

#include <string>

// A product's uninstall key below HKEY_LOCAL_MACHINE. The installer is a
// 32-bit program, so on 64-bit Windows it lies in the 32-bit view.
std::string UninstallKeyPath(const std::string& keyName);

// Read, set value and create sub-key: how every uninstall key is opened.
constexpr REGSAM kUninstallKeyAccess = KEY_READ | KEY_WRITE;

// The "DisplayIcon" text of the product's uninstall key, unexpanded; empty
// when the key or value is missing, is not a string, does not end in a NUL
// or does not fit in 1024 bytes.
std::string ReadUninstallDisplayIcon(const std::string& keyName);
