/*
 * Turns layout attribute text into colours, rectangles, sizes, integers, flags and alignments. The
 * numeric readers share one parser that demands exactly the requested count of comma-separated
 * integers and nothing after them. On any mismatch a reader returns false before writing its
 * output.
 */
#include "uifw/attribute_values.h"

#include <cerrno>
#include <cstdlib>

namespace uifw {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Reads `count` comma-separated integers filling the whole text.
bool ParseIntegers(const std::string& text, long* values, int count) {
    const char* cursor = text.c_str();
    for (int i = 0; i < count; ++i) {
        char* end = nullptr;
        errno = 0;
        const long value = std::strtol(cursor, &end, 10);
        // Rejects text with no digits, strtol overflow and anything outside plus or minus one
        // million, so the cast to int in ParseInt never changes the value.
        if (end == cursor || errno != 0 || value < -1000000 || value > 1000000) return false;
        values[i] = value;
        cursor = end;
        while (IsBlank(*cursor)) ++cursor;
        if (i + 1 < count) {
            if (*cursor != ',') return false;
            ++cursor;
        }
    }
    // Trailing text fails: "1,2,3" read as four values stops at the missing comma, and "1,2 x"
    // read as two values ends on the x.
    return *cursor == '\0';
}

}  // namespace

bool ParseColour(const std::string& text, DWORD& argb) {
    std::size_t first = 0;
    while (first < text.size() && IsBlank(text[first])) ++first;
    if (first >= text.size() || text[first] != '#') return false;
    const std::string digits = text.substr(first + 1);
    if (digits.size() != 8 && digits.size() != 6) return false;
    char* end = nullptr;
    const unsigned long value = std::strtoul(digits.c_str(), &end, 16);
    if (*end != '\0') return false;
    // Six digits get full alpha, so "#336699" becomes 0xFF336699, while eight digits are taken
    // exactly as written.
    argb = digits.size() == 6 ? (0xFF000000UL | value) : value;
    return true;
}

bool ParseRect(const std::string& text, RECT& rect) {
    long values[4] = {};
    if (!ParseIntegers(text, values, 4)) return false;
    rect = {values[0], values[1], values[2], values[3]};
    return true;
}

bool ParseSize(const std::string& text, SIZE& size) {
    long values[2] = {};
    if (!ParseIntegers(text, values, 2)) return false;
    size = {values[0], values[1]};
    return true;
}

bool ParseInt(const std::string& text, int& value) {
    long parsed = 0;
    if (!ParseIntegers(text, &parsed, 1)) return false;
    value = static_cast<int>(parsed);
    return true;
}

bool ParseBool(const std::string& text) { return text == "true"; }

bool ParseAlign(const std::string& text, UINT& align) {
    if (text == "left") {
        align = DT_LEFT;
    } else if (text == "center") {
        align = DT_CENTER;
    } else if (text == "right") {
        align = DT_RIGHT;
    } else {
        return false;
    }
    return true;
}

}  // namespace uifw
