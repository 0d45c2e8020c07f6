#pragma once

// Records the installer's own path as a DWORD value 1 under the current
// user's Program Compatibility Assistant "Persisted" key, which is not
// created when missing. True when the value was written.
bool MarkCompatibilityPersisted();
