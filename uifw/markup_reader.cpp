/*
 * Parses a small XML subset into a MarkupElement tree by recursive descent over a byte range.
 * MarkupParser keeps one cursor: ReadDocument skips a byte-order mark and the comments and
 * declarations around the root, ReadElement reads a name and attributes, and ReadContent hops from
 * '<' to '<', reading child elements and the end tag while text between tags is dropped unread.
 * Entities are decoded only in attribute values, to UTF-8. Each step returns false to unwind on
 * the first error, which Fail records with its line; ReadMarkup then clears the root so no partial
 * tree escapes.
 */
#include "uifw/markup_reader.h"

#include <cstring>

namespace uifw {

const std::string* MarkupElement::Attribute(const std::string& attributeName) const {
    // Searching from the back makes the last duplicate win, matching how attributes are applied in
    // order.
    for (auto it = attributes.rbegin(); it != attributes.rend(); ++it) {
        if (it->name == attributeName) return &it->value;
    }
    return nullptr;
}

namespace {

// Layouts nest a handful of levels; the bound keeps hostile input from
// exhausting the stack.
constexpr int kDeepestNesting = 200;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool IsNameChar(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    // Bytes from 0x80 up pass as name characters, so UTF-8 names are accepted without checking
    // their encoding; nothing restricts the first character.
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
           u == '_' || u == '-' || u == '.' || u == ':' || u >= 0x80;
}

// Callers pass at most 0x10FFFF. For example 0xE9 takes the two-byte branch: 0xC0 | 3 and 0x80 |
// 0x29, giving 0xC3 0xA9.
void AppendUtf8(unsigned long code, std::string& out) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Decodes "#65" or "#x41" (without "&" and ";"); false when it names no character.
bool DecodeCharacterReference(const std::string& body, unsigned long& code) {
    if (body.size() < 2 || body[0] != '#') return false;
    const bool hex = body[1] == 'x' || body[1] == 'X';
    const std::size_t first = hex ? 2 : 1;
    // At most eight digits keeps the value within 32 bits, so the accumulation below cannot
    // overflow: eight hex digits reach 0xFFFFFFFF at most.
    if (first >= body.size() || body.size() - first > 8) return false;
    code = 0;
    for (std::size_t i = first; i < body.size(); ++i) {
        const char c = body[i];
        unsigned digit = 0;
        if (c >= '0' && c <= '9') {
            digit = static_cast<unsigned>(c - '0');
        } else if (hex && c >= 'a' && c <= 'f') {
            digit = static_cast<unsigned>(c - 'a' + 10);
        } else if (hex && c >= 'A' && c <= 'F') {
            digit = static_cast<unsigned>(c - 'A' + 10);
        } else {
            return false;
        }
        code = code * (hex ? 16 : 10) + digit;
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    // Zero, values past the Unicode range and surrogate halves are refused, which makes the whole
    // document fail as an unknown entity.
    return code != 0 && code <= 0x10FFFF && !surrogate;
}

// A cursor over the document that records the first error with its line.
class MarkupParser {
public:
    MarkupParser(const char* text, std::size_t length)
        : begin_(text), cursor_(text), end_(text + length) {}

    bool ReadDocument(MarkupElement& root) {
        static const char kByteOrderMark[] = "\xEF\xBB\xBF";
        if (Remaining() >= 3 && std::memcmp(cursor_, kByteOrderMark, 3) == 0) cursor_ += 3;
        if (!SkipMisc()) return false;
        if (AtEnd() || *cursor_ != '<') return Fail("no root element");
        if (!ReadElement(root, 0)) return false;
        if (!SkipMisc()) return false;
        if (!AtEnd()) return Fail("content after the root element");
        return true;
    }

    const std::string& Error() const { return error_; }

private:
    bool AtEnd() const { return cursor_ >= end_; }
    std::size_t Remaining() const { return static_cast<std::size_t>(end_ - cursor_); }
    bool StartsWith(const char* literal) const {
        const std::size_t length = std::strlen(literal);
        return Remaining() >= length && std::memcmp(cursor_, literal, length) == 0;
    }

    // Only the first reason is kept; its line is the count of newlines before the cursor plus one,
    // so the cursor should stand at the fault when this is called.
    bool Fail(const char* reason) {
        if (error_.empty()) {
            int line = 1;
            for (const char* c = begin_; c < cursor_ && c < end_; ++c) {
                if (*c == '\n') ++line;
            }
            error_ = "line " + std::to_string(line) + ": " + reason;
        }
        return false;
    }

    void SkipBlanks() {
        while (!AtEnd() && IsBlank(*cursor_)) ++cursor_;
    }

    // Moves past the next `terminator`; false when the document ends first.
    bool SkipPast(const char* terminator) {
        const std::size_t length = std::strlen(terminator);
        for (; Remaining() >= length; ++cursor_) {
            if (std::memcmp(cursor_, terminator, length) == 0) {
                cursor_ += length;
                return true;
            }
        }
        return false;
    }

    // Skips from the opener at the cursor to past `terminator`; an error names
    // the line where the section starts.
    bool SkipSection(std::size_t openerLength, const char* terminator, const char* reason) {
        const char* const start = cursor_;
        cursor_ += openerLength;
        if (SkipPast(terminator)) return true;
        // Moving back to the opener makes Fail report the line where the section began, not the
        // end of the text.
        cursor_ = start;
        return Fail(reason);
    }

    // Comments, CDATA, declarations and processing instructions; `skipped`
    // stays false at any other content.
    bool SkipMarkupOtherThanElements(bool& skipped) {
        skipped = true;
        // Order matters: the comment and CDATA openers also begin with "<!", so they are tested
        // before the general "<!" case, which ends at the first '>'.
        if (StartsWith("<!--")) return SkipSection(4, "-->", "unterminated comment");
        if (StartsWith("<![CDATA[")) return SkipSection(9, "]]>", "unterminated CDATA section");
        if (StartsWith("<?")) return SkipSection(2, "?>", "unterminated declaration");
        if (StartsWith("<!")) return SkipSection(2, ">", "unterminated document type");
        // The cursor stays where it was so the caller can read an element or end tag there.
        skipped = false;
        return true;
    }

    // Blanks, comments and declarations outside the root element.
    bool SkipMisc() {
        for (;;) {
            SkipBlanks();
            bool skipped = false;
            if (!SkipMarkupOtherThanElements(skipped)) return false;
            if (!skipped) return true;
        }
    }

    bool ReadName(std::string& name) {
        const char* const start = cursor_;
        while (!AtEnd() && IsNameChar(*cursor_)) ++cursor_;
        if (cursor_ == start) return Fail("name expected");
        name.assign(start, cursor_);
        return true;
    }

    // Appends the text between `from` and `to` with entities decoded.
    bool DecodeText(const char* from, const char* to, std::string& out) {
        while (from < to) {
            if (*from != '&') {
                out += *from++;
                continue;
            }
            // The search stops at `to`, so an entity cannot run past the end of the attribute
            // value. Anything other than the five predefined names and numeric references, such as
            // "&nbsp;", fails the document.
            const char* const semicolon =
                static_cast<const char*>(std::memchr(from, ';', static_cast<std::size_t>(to - from)));
            if (semicolon == nullptr) return Fail("unterminated entity");
            const std::string body(from + 1, semicolon);
            unsigned long code = 0;
            if (body == "apos") {
                out += '\'';
            } else if (body == "quot") {
                out += '"';
            } else if (body == "amp") {
                out += '&';
            } else if (body == "lt") {
                out += '<';
            } else if (body == "gt") {
                out += '>';
            } else if (DecodeCharacterReference(body, code)) {
                AppendUtf8(code, out);
            } else {
                return Fail("unknown entity");
            }
            from = semicolon + 1;
        }
        return true;
    }

    // ReadElement calls this right after skipping blanks, so attributes need no blank between
    // them: a="1"b="2" is read as two attributes.
    bool ReadAttribute(MarkupElement& element) {
        MarkupAttribute attribute;
        if (!ReadName(attribute.name)) return false;
        SkipBlanks();
        if (AtEnd() || *cursor_ != '=') return Fail("\"=\" expected after an attribute name");
        ++cursor_;
        SkipBlanks();
        // Either quote works, and the value ends at the first matching one, so the other kind may
        // appear inside it.
        if (AtEnd() || (*cursor_ != '"' && *cursor_ != '\'')) return Fail("quoted value expected");
        const char quote = *cursor_++;
        const char* const start = cursor_;
        const char* const close =
            static_cast<const char*>(std::memchr(start, quote, Remaining()));
        if (close == nullptr) return Fail("unterminated attribute value");
        // The cursor still stands at the value's start while decoding, so an entity error reports
        // that line.
        if (!DecodeText(start, close, attribute.value)) return false;
        cursor_ = close + 1;
        element.attributes.push_back(std::move(attribute));
        return true;
    }

    bool ReadEndTag(const std::string& name) {
        // Callers reach this only with "</" at the cursor. A blank is allowed before '>' but not
        // before the name.
        cursor_ += 2;
        std::string closing;
        if (!ReadName(closing)) return false;
        if (closing != name) return Fail("end tag does not match its start tag");
        SkipBlanks();
        if (AtEnd() || *cursor_ != '>') return Fail("\">\" expected");
        ++cursor_;
        return true;
    }

    bool ReadContent(MarkupElement& element, int depth) {
        for (;;) {
            const char* const tag = static_cast<const char*>(std::memchr(cursor_, '<', Remaining()));
            if (tag == nullptr) {
                cursor_ = end_;
                return Fail("missing end tag");
            }
            cursor_ = tag;
            bool skipped = false;
            if (!SkipMarkupOtherThanElements(skipped)) return false;
            // Text before the tag is never examined, so a stray '&' or '>' there is no error.
            if (skipped) continue;
            if (StartsWith("</")) return ReadEndTag(element.name);
            element.children.emplace_back();
            // The child is appended first and filled in place; on failure the partial tree is
            // discarded by ReadMarkup.
            if (!ReadElement(element.children.back(), depth + 1)) return false;
        }
    }

    bool ReadElement(MarkupElement& element, int depth) {
        // The root is read at depth 0, so 201 levels are accepted and the 202nd fails before
        // anything is consumed.
        if (depth > kDeepestNesting) return Fail("elements nested too deeply");
        ++cursor_;  // '<'
        if (!ReadName(element.name)) return false;
        for (;;) {
            SkipBlanks();
            if (AtEnd()) return Fail("unterminated start tag");
            if (StartsWith("/>")) {
                cursor_ += 2;
                return true;
            }
            if (*cursor_ == '>') {
                ++cursor_;
                return ReadContent(element, depth);
            }
            if (!ReadAttribute(element)) return false;
        }
    }

    const char* const begin_;
    const char* cursor_;
    const char* const end_;
    std::string error_;
};

}  // namespace

bool ReadMarkup(const char* text, std::size_t length, MarkupElement& root, std::string& error) {
    // The outputs are reset first so nothing from an earlier call survives.
    root = MarkupElement();
    error.clear();
    if (text == nullptr) {
        error = "no document";
        return false;
    }
    MarkupParser parser(text, length);
    if (parser.ReadDocument(root)) return true;
    error = parser.Error();
    // The parser may have filled part of the tree before failing, so it is cleared again.
    root = MarkupElement();
    return false;
}

}  // namespace uifw
