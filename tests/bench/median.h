#pragma once

#include <algorithm>
#include <vector>

// The middle of the timings: one slow run (a cold cache, a busy core) does
// not move it.
inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}
