#pragma once

#include <cstdint>

// The whole percent of `completed` out of `total` (not 0): both counts and
// completed / total * 100 in single precision, truncated toward zero. Above
// 2^24 bytes the counts round, so a count just below the total may give 100.
unsigned WholePercent(std::uint64_t completed, std::uint64_t total);
