#pragma once

#include <string>

namespace uifw {

// A picture attribute: either a bare package path or "file='...' source='l,t,r,b'".
struct ImageDescription {
    std::string file;
    bool hasSource = false;
    int sourceLeft = 0;
    int sourceTop = 0;
    int sourceRight = 0;
    int sourceBottom = 0;
};

// False when the text names no file or is not a well-formed description.
bool ParseImageDescription(const std::string& text, ImageDescription& description);

}  // namespace uifw
