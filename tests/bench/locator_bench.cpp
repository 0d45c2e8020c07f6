// locator_bench FILE FLAG [RUNS]: times the payload header probe on FILE.
// Prints one line: probes, archiveStart, the first (cold) call and the
// median and fastest of all calls, in microseconds.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "config/payload_probe.h"
#include "median.h"

namespace {

using FileHandle = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

constexpr int kDefaultRuns = 20;

struct TimedProbe {
    PayloadProbeResult result;
    double microseconds = 0;
};

// Opens the file anew for each call, as the installer does once per run, so
// no stream buffer carries over from the previous call.
bool TimeOneProbe(const char* path, const std::string& flag, TimedProbe& probe) {
    FileHandle file(std::fopen(path, "rb"), &std::fclose);
    if (!file) return false;
    const auto start = std::chrono::steady_clock::now();
    probe.result = ProbePayloadHeader(file.get(), flag);
    const auto stop = std::chrono::steady_clock::now();
    probe.microseconds = std::chrono::duration<double, std::micro>(stop - start).count();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: locator_bench FILE FLAG [RUNS]\n");
        return 2;
    }
    const char* path = argv[1];
    const std::string flag = argv[2];
    const int runs = argc == 4 ? std::atoi(argv[3]) : kDefaultRuns;
    if (runs < 1) {
        std::fprintf(stderr, "locator_bench: RUNS must be at least 1\n");
        return 2;
    }

    std::vector<double> times;
    TimedProbe probe;
    for (int run = 0; run < runs; ++run) {
        if (!TimeOneProbe(path, flag, probe)) {
            std::fprintf(stderr, "locator_bench: cannot open %s\n", path);
            return 1;
        }
        times.push_back(probe.microseconds);
    }

    std::printf("probes=%d archiveStart=%lld runs=%d first_us=%.1f median_us=%.1f min_us=%.1f\n",
                probe.result.probes, static_cast<long long>(probe.result.archiveStart), runs, times.front(),
                Median(times), *std::min_element(times.begin(), times.end()));
    return 0;
}
