#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "result.h"

namespace mkinstaller {

using Bytes = std::vector<unsigned char>;

// Reads a regular file completely.
Result<Bytes> readWholeFile(const std::string& path);

// Reads the first `limit` bytes of a regular file, or all of a shorter one.
Result<Bytes> readFileStart(const std::string& path, std::size_t limit);

// Flushes a file that another program wrote to disk.
Status syncFile(const std::string& path);

// Writes every byte or fails; `path` only names the file in messages.
Status writeAll(int fd, const void* data, std::size_t size, const std::string& path);

Status writeZeros(int fd, std::uint64_t count, const std::string& path);

// Appends everything `from` has left to read onto `to`.
Status copyRemaining(int from, const std::string& fromPath, int to, const std::string& toPath);

}  // namespace mkinstaller
