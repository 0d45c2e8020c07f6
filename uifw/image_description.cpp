/*
 * Parses a layout's picture text into an ImageDescription. Text that does not begin with a key and
 * '=' is taken, trimmed, as the file name. Otherwise it is read as blank-separated key=value
 * pairs, each value quoted with single or double quotes or unquoted up to the next blank. Only
 * file and source are kept, and source must be four comma-separated integers. A malformed pair, a
 * bad source or a missing file fails the parse and leaves the description reset.
 */
#include "uifw/image_description.h"

#include <cstdlib>

namespace uifw {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool IsKeyChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

std::string Trim(const std::string& text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsBlank(text[first])) ++first;
    while (last > first && IsBlank(text[last - 1])) --last;
    return text.substr(first, last - first);
}

// A description starts with a key followed (after optional blanks) by "=".
bool LooksLikeDescription(const std::string& text) {
    // E.g. "file='a.png'" counts as a description, while "skin/a.png" stops at '/' and "a b=c"
    // meets 'b' instead of '=', so both are file names.
    std::size_t at = 0;
    while (at < text.size() && IsKeyChar(text[at])) ++at;
    if (at == 0) return false;
    while (at < text.size() && IsBlank(text[at])) ++at;
    return at < text.size() && text[at] == '=';
}

// Reads "l,t,r,b" with blanks tolerated around the numbers.
bool ParseRectangle(const std::string& text, int (&values)[4]) {
    const char* cursor = text.c_str();
    for (int i = 0; i < 4; ++i) {
        char* end = nullptr;
        const long value = std::strtol(cursor, &end, 10);
        // strtol skips leading blanks itself; end == cursor means no digits were read, and numbers
        // beyond a million either way are refused.
        if (end == cursor || value < -1000000 || value > 1000000) return false;
        values[i] = static_cast<int>(value);
        cursor = end;
        while (IsBlank(*cursor)) ++cursor;
        if (i < 3) {
            if (*cursor != ',') return false;
            ++cursor;
        }
    }
    // Text left after the fourth number, e.g. "1,2,3,4,5", fails the parse.
    return *cursor == '\0';
}

// Splits "key='value' key = 'value'" into pairs; false on malformed text.
template <typename OnPair>
bool ForEachPair(const std::string& text, OnPair onPair) {
    std::size_t at = 0;
    for (;;) {
        while (at < text.size() && IsBlank(text[at])) ++at;
        if (at == text.size()) return true;
        const std::size_t keyStart = at;
        while (at < text.size() && IsKeyChar(text[at])) ++at;
        // A pair must start with a key character; e.g. a stray "=" or "/" ends the parse as
        // malformed.
        if (at == keyStart) return false;
        const std::string key = text.substr(keyStart, at - keyStart);
        while (at < text.size() && IsBlank(text[at])) ++at;
        if (at == text.size() || text[at] != '=') return false;
        ++at;
        while (at < text.size() && IsBlank(text[at])) ++at;
        if (at == text.size()) return false;
        std::string value;
        if (text[at] == '\'' || text[at] == '"') {
            // The closing quote must match the opening one, and there are no escapes, so a value
            // cannot contain its own quote character.
            const std::size_t close = text.find(text[at], at + 1);
            if (close == std::string::npos) return false;
            value = text.substr(at + 1, close - at - 1);
            at = close + 1;
        } else {
            const std::size_t valueStart = at;
            while (at < text.size() && !IsBlank(text[at])) ++at;
            value = text.substr(valueStart, at - valueStart);
        }
        // A pair the callback refuses, such as a bad source, stops the whole parse.
        if (!onPair(key, value)) return false;
    }
}

}  // namespace

bool ParseImageDescription(const std::string& text, ImageDescription& description) {
    description = ImageDescription();
    const std::string trimmed = Trim(text);
    if (!LooksLikeDescription(trimmed)) {
        description.file = trimmed;
        return !description.file.empty();
    }
    ImageDescription parsed;
    // Pairs fill a separate object, so the caller's description stays reset unless the whole text
    // parses.
    const bool wellFormed = ForEachPair(trimmed, [&parsed](const std::string& key, const std::string& value) {
        if (key == "file") {
            // A repeated key keeps its last value.
            parsed.file = Trim(value);
        } else if (key == "source") {
            int values[4] = {};
            if (!ParseRectangle(value, values)) return false;
            parsed.hasSource = true;
            parsed.sourceLeft = values[0];
            parsed.sourceTop = values[1];
            parsed.sourceRight = values[2];
            parsed.sourceBottom = values[3];
        }
        // Other keys (corners, masks, fading) are drawing hints these skins do not use.
        return true;
    });
    // A well-formed description without a file fails just as a malformed one does.
    if (!wellFormed || parsed.file.empty()) return false;
    description = parsed;
    return true;
}

}  // namespace uifw
