#pragma once

// How far the search for libraries loaded by name could be narrowed.
enum class DllSearchRestriction {
    SystemFolderOnly,     // System32 alone: the program's and the current folder are left out
    CurrentFolderDropped, // Windows 7 without the update that brings the System32-only search
    Unrestricted,
};

// The installer is often started from a download folder where anyone may
// have dropped a library named like one Windows loads on demand. Narrows the
// search for the whole process; libraries loaded by full path are not
// affected. Run it before anything else can load a library.
DllSearchRestriction RestrictDllSearch();
