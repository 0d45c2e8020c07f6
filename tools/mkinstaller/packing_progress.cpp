/*
 * Scans 7-Zip's progress output byte by byte for a number directly followed by '%', keeping one
 * terminal line at the latest such percent. The digit state lives in members, so a number split
 * across feed calls is still recognised.
 */
#include "packing_progress.h"

namespace mkinstaller {

void PackingProgress::feed(const char* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        const char c = data[i];
        if (c >= '0' && c <= '9') {
            // After three digits the value is pinned at 1000, so '1234%' is never shown and
            // digits_ cannot overflow.
            digits_ = digitCount_ < 3 ? digits_ * 10 + (c - '0') : 1000;
            ++digitCount_;
            continue;
        }
        if (c == '%' && digitCount_ > 0 && digits_ <= 100) show(digits_);
        digits_ = 0;
        digitCount_ = 0;
    }
}

void PackingProgress::show(int percent) {
    if (percent == shown_) return;
    shown_ = percent;
    std::fprintf(terminal_, "\rmkinstaller: packing %3d%%", percent);
    std::fflush(terminal_);
}

void PackingProgress::finish() {
    if (shown_ < 0) return;
    std::fprintf(terminal_, "\r\033[K");
    std::fflush(terminal_);
}

}  // namespace mkinstaller
