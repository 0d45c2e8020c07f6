// integrity_bench FILE FLAG [RUNS]: times the installer's check of its own
// file (header search, checksum record, CRC-32 over the payload) on FILE.
// Prints one line: the result, the first call and the median and fastest of
// all calls, in milliseconds.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "config/payload_integrity.h"
#include "median.h"

namespace {

constexpr int kDefaultRuns = 5;

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: integrity_bench FILE FLAG [RUNS]\n");
        return 2;
    }
    const int runs = argc == 4 ? std::atoi(argv[3]) : kDefaultRuns;
    if (runs < 1) {
        std::fprintf(stderr, "integrity_bench: RUNS must be at least 1\n");
        return 2;
    }
    std::vector<double> times;
    PayloadIntegrity result = PayloadIntegrity::Unreadable;
    for (int run = 0; run < runs; ++run) {
        // Opened anew and unbuffered for each call, as the installer does.
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(argv[1], "rb"), &std::fclose);
        if (!file) {
            std::fprintf(stderr, "integrity_bench: cannot open %s\n", argv[1]);
            return 1;
        }
        std::setvbuf(file.get(), nullptr, _IONBF, 0);
        const auto start = std::chrono::steady_clock::now();
        result = CheckPayloadIntegrity(file.get(), argv[2]);
        const auto stop = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::milli>(stop - start).count());
    }
    std::printf("result=%s runs=%d first_ms=%.1f median_ms=%.1f min_ms=%.1f\n",
                PayloadIntegrityName(result), runs, times.front(), Median(times),
                *std::min_element(times.begin(), times.end()));
    return result == PayloadIntegrity::Intact ? 0 : 1;
}
