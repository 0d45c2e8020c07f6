#pragma once

#include <string>

// What one extraction of the payload gives.
enum ExtractResult : int {
    EXTRACT_OK = 0,
    EXTRACT_ERR_LOAD_LIBRARY = -1,   // the archive library file could not be loaded
    EXTRACT_ERR_NO_ENTRY = -2,       // the library has no "CreateObject" export
    EXTRACT_ERR_CREATE_OBJECT = -3,  // no 7z archive object from the library
    EXTRACT_ERR_OPEN_FILE = -4,      // the archive file could not be opened for reading
    EXTRACT_ERR_OPEN_ARCHIVE = -5,   // no archive found where the search ran
    EXTRACT_ERR_EXTRACT = -6,        // the extraction failed, or an item did
};

// The console message of a result: "Everything is Ok" for EXTRACT_OK, the
// failure's own message otherwise, "Unknown result" for other values.
const char* ExtractResultMessage(int result);

// Writes a failing step's debugger line (with `detail`: the system error of
// the load for -1, the extraction status for -6) and its console message,
// followed by the archive path for -4 and -5; gives `result` back.
int ReportExtractFailure(int result, long detail, const std::wstring& archivePath);
