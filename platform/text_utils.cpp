#include "platform/text_utils.h"

#include <clocale>
#include <cstdlib>

namespace {

constexpr wchar_t kFirstChineseUnit = 0x4E00;
constexpr wchar_t kLastChineseUnit = 0x9FCF;

// Switches the process-wide locale and restores the earlier one on leaving.
class ScopedLocale {
public:
    explicit ScopedLocale(const char* name) {
        // The returned name lives in a buffer that the next call reuses.
        const char* current = std::setlocale(LC_ALL, nullptr);
        if (current != nullptr) previous_ = current;
        std::setlocale(LC_ALL, name);
    }
    ~ScopedLocale() {
        if (!previous_.empty()) std::setlocale(LC_ALL, previous_.c_str());
    }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

private:
    std::string previous_;
};

}  // namespace

std::wstring ToWideString(const std::string& text) {
    // Each byte gives at most one unit, so the zeroed area always keeps a
    // terminator, also when an invalid sequence stops the conversion.
    std::wstring wide(text.size() + 1, L'\0');
    {
        ScopedLocale chinese("chs");
        std::mbstowcs(&wide[0], text.c_str(), wide.size());
    }
    wide.resize(wide.find(L'\0'));
    return wide;
}

bool ContainsChineseCharacters(const std::string& text) {
    for (const wchar_t unit : ToWideString(text)) {
        if (unit >= kFirstChineseUnit && unit <= kLastChineseUnit) return true;
    }
    return false;
}

std::vector<std::string> SplitString(const std::string& text, const std::string& delimiter) {
    if (delimiter.empty()) return {text};
    // Searched in the text itself: a delimiter appended to it could overlap
    // the text's own tail ("a;" at ";;") and leave no end to the search.
    std::vector<std::string> pieces;
    std::string::size_type position = 0;
    for (auto next = text.find(delimiter); next != std::string::npos;
         next = text.find(delimiter, position)) {
        pieces.push_back(text.substr(position, next - position));
        position = next + delimiter.size();
    }
    pieces.push_back(text.substr(position));
    return pieces;
}
