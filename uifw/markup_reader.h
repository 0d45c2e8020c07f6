#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace uifw {

// One attribute as written; names and values are UTF-8 with entities decoded.
struct MarkupAttribute {
    std::string name;
    std::string value;
};

// One element of a layout document. Attributes stay in document order and a
// name given twice is kept twice: applying them in order lets the later win.
struct MarkupElement {
    std::string name;
    std::vector<MarkupAttribute> attributes;
    std::vector<MarkupElement> children;

    // The last value given for the attribute, or nullptr.
    const std::string* Attribute(const std::string& attributeName) const;
};

// Reads a layout document into its root element. Tolerates what skin authors
// write: a byte-order mark, attributes with no blank between them, blanks
// around "=", comments anywhere. False with a short reason on malformed input.
bool ReadMarkup(const char* text, std::size_t length, MarkupElement& root, std::string& error);

}  // namespace uifw
