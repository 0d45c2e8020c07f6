// The input is a layout file; a document that reads is walked the way the
// layout builder walks it, picture attributes included.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "uifw/image_description.h"
#include "uifw/markup_reader.h"

namespace {

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

void Walk(const uifw::MarkupElement& element) {
    for (const uifw::MarkupAttribute& attribute : element.attributes) {
        // The later of two same-named attributes is the one applied.
        if (element.Attribute(attribute.name) == nullptr) std::abort();
        if (EndsWith(attribute.name, "image")) {
            uifw::ImageDescription picture;
            uifw::ParseImageDescription(attribute.value, picture);
        }
    }
    for (const uifw::MarkupElement& child : element.children) Walk(child);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    uifw::MarkupElement root;
    std::string error;
    const bool read = uifw::ReadMarkup(reinterpret_cast<const char*>(data), size, root, error);
    // A failure carries its reason and leaves no half-read tree behind.
    if (read == !error.empty()) std::abort();
    if (!read && (!root.name.empty() || !root.attributes.empty() || !root.children.empty())) {
        std::abort();
    }
    if (read) Walk(root);
    return 0;
}
