#pragma once

#include <cstdio>
#include <string>

// Whether an installer file is whole: its payload, from the header to the
// end of the unsigned file, still has the CRC-32 the packager recorded.
enum class PayloadIntegrity {
    Intact,
    NoHeader,    // no payload header with the flag
    NoRecord,    // no checksum record before the header
    Truncated,   // the file ends before the covered bytes do
    Altered,     // the covered bytes have another checksum
    Unreadable,  // the file cannot be opened or read
};

// Plain C++: checks the open file, whose header carries `flag`.
PayloadIntegrity CheckPayloadIntegrity(std::FILE* file, const std::string& flag);

// The same for the running installer's own file, with the configured flag
// (OFFSET_FLAG/flag).
PayloadIntegrity CheckOwnPayloadIntegrity();

// A short English word for the install log.
const char* PayloadIntegrityName(PayloadIntegrity integrity);
