#include "extract/progress_percent.h"

// Built with SSE arithmetic (see CMakeLists.txt): x87 would keep the
// quotient in extended precision and could truncate to another percent.
unsigned WholePercent(std::uint64_t completed, std::uint64_t total) {
    const float done = static_cast<float>(static_cast<double>(completed));
    const float all = static_cast<float>(static_cast<double>(total));
    const float percent = done / all * 100.0f;
    return static_cast<unsigned>(percent);
}
