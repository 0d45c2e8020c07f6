#pragma once

#include <cstddef>
#include <cstdio>

namespace mkinstaller {

// The packing percent on one terminal line, rewritten in place as 7-Zip's
// progress output (-bsp1: "  42% 10 + file" lines joined by backspaces)
// moves on. Only used when the packager's output is a terminal.
class PackingProgress {
public:
    explicit PackingProgress(std::FILE* terminal) : terminal_(terminal) {}
    PackingProgress(const PackingProgress&) = delete;
    PackingProgress& operator=(const PackingProgress&) = delete;

    // A piece of 7-Zip's output, cut anywhere.
    void feed(const char* data, std::size_t size);
    // Clears the line for what is printed next.
    void finish();

private:
    void show(int percent);

    std::FILE* terminal_;
    int digits_ = 0;    // the value of the digits just read
    int digitCount_ = 0;
    int shown_ = -1;
};

}  // namespace mkinstaller
