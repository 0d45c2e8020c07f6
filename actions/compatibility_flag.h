#pragma once

#include <string>

// The current user's key that holds the value.
std::wstring CompatibilityPersistedKey();

// Records the installer's own path as a DWORD value 1 under the current
// user's Program Compatibility Assistant "Persisted" key, which is not
// created when missing. True when the value was written.
bool MarkCompatibilityPersisted();
