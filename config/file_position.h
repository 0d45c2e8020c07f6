#pragma once

#include <cstdint>
#include <cstdio>

// 64-bit positions in a stdio file: installers pass 2 GiB, and the readers
// that take them are also built for the host, for fuzzing.
inline bool SeekTo(std::FILE* file, std::int64_t offset, int origin) {
#ifdef _WIN32
    return _fseeki64(file, offset, origin) == 0;
#else
    return fseeko(file, static_cast<off_t>(offset), origin) == 0;
#endif
}

inline std::int64_t Tell(std::FILE* file) {
#ifdef _WIN32
    return _ftelli64(file);
#else
    return ftello(file);
#endif
}
