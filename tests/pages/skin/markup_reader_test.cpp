/*
 * Tests ReadMarkup on several inputs: a layout full of the quirks real skins carry, a list of
 * malformed documents, the line number of an error, every truncation of the quirky layout, deep
 * nesting and a null pointer. Each text is read from a GuardedBytes copy, which has no terminator
 * after its last byte, so a reader that ignores the length faults at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/pages/skin/guarded_bytes.h"
#include "uifw/markup_reader.h"

namespace {

using uifw::MarkupElement;
using uifw::ReadMarkup;

bool Read(const std::string& text, MarkupElement& root, std::string& error) {
    const GuardedBytes bytes(text);
    return ReadMarkup(bytes.Data(), bytes.Length(), root, error);
}

// Holds a byte-order mark and no blank between two declaration attributes. It also has blanks
// around '=', a comment straight after a start tag, no blank between height and textpadding, a
// repeated text attribute, character references past U+FFFF, and a comment and CDATA inside an
// element's content.
const char kQuirkyLayout[] =
    u8"\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"standalone=\"yes\"?>\n"
    u8"<!-- leading comment -->\n"
    u8"<Window size=\"610,390\" caption = \"0,0,0,270\"><!-- right after the start tag -->\n"
    u8"  <Include source=\"UIFont.xml\" />\n"
    u8"  <Option name=\"box\" width=\"15\" height=\"15\"textpadding=\"106,0,0,0\" text=\"first\"\n"
    u8"          text=\"我已阅读并同意\" normalimage=\"file=&apos;image\\u.bmp&apos; source=&apos;0,0,15,15&apos;\"/>\n"
    u8"  <Label name='single' text=\"&quot;a&quot; &amp; &lt;b&gt; &#20320;&#x597D;&#x1F600;\">\n"
    u8"    some text <!-- comment --> <![CDATA[ <ignored/> ]]>\n"
    u8"  </Label >\n"
    u8"</Window>\n";

TEST(MarkupReader, ReadsTheQuirksSkinAuthorsWrite) {
    MarkupElement root;
    std::string error;
    ASSERT_TRUE(Read(kQuirkyLayout, root, error)) << error;
    EXPECT_EQ(root.name, "Window");
    ASSERT_NE(root.Attribute("caption"), nullptr);
    EXPECT_EQ(*root.Attribute("caption"), "0,0,0,270");
    ASSERT_EQ(root.children.size(), 3u);
    EXPECT_EQ(root.children[0].name, "Include");
    EXPECT_EQ(*root.children[0].Attribute("source"), "UIFont.xml");

    const MarkupElement& box = root.children[1];
    // Both text attributes are kept in document order, seven attributes in all, while Attribute
    // returns the later value.
    ASSERT_EQ(box.attributes.size(), 7u);
    EXPECT_EQ(box.attributes[2].name, "height");
    EXPECT_EQ(box.attributes[2].value, "15");
    EXPECT_EQ(box.attributes[3].name, "textpadding");
    EXPECT_EQ(box.attributes[3].value, "106,0,0,0");
    EXPECT_EQ(box.attributes[4].value, "first");
    EXPECT_EQ(box.attributes[5].name, "text");
    EXPECT_EQ(*box.Attribute("text"), u8"我已阅读并同意");
    EXPECT_EQ(*box.Attribute("normalimage"), "file='image\\u.bmp' source='0,0,15,15'");
    EXPECT_TRUE(box.children.empty());

    const MarkupElement& label = root.children[2];
    EXPECT_EQ(*label.Attribute("name"), "single");
    EXPECT_EQ(*label.Attribute("text"), u8"\"a\" & <b> 你好\U0001F600");
    // The text, the comment and the CDATA section add no children.
    EXPECT_TRUE(label.children.empty());
    EXPECT_EQ(label.Attribute("missing"), nullptr);
}

TEST(MarkupReader, RejectsMalformedDocumentsWithAReason) {
    const std::vector<std::string> documents = {
        "",
        "   \n ",
        "\xEF\xBB\xBF",
        "plain text",
        "<",
        "<Window",
        "<Window a",
        "<Window a=",
        "<Window a=\"x",
        "<Window a=\"x\"",
        "<Window>",
        "<Window><Label/>",
        "<Window></Other>",
        "<Window></Window",
        "<Window a=x/>",
        "<Window a\"x\"/>",
        "<Window =\"x\"/>",
        "<Window a=\"&bogus;\"/>",
        "<Window a=\"&amp\"/>",
        "<Window a=\"&#0;\"/>",
        "<Window a=\"&#xD800;\"/>",
        "<Window a=\"&#x110000;\"/>",
        "<Window a=\"&#12a;\"/>",
        "<!-- never closed",
        "<?xml version=\"1.0\"",
        "<Window/><Window/>",
        "<Window/>trailing",
        "<Window><!-- never closed </Window>",
        "<Window><![CDATA[ never closed </Window>",
        "</Window>",
    };
    for (const std::string& document : documents) {
        MarkupElement root;
        root.name = "stale";
        std::string error;
        EXPECT_FALSE(Read(document, root, error)) << document;
        EXPECT_FALSE(error.empty()) << document;
        // A failed read also empties the root, which the stale name proves.
        EXPECT_TRUE(root.name.empty()) << document;
    }
}

TEST(MarkupReader, NamesTheLineOfAnError) {
    MarkupElement root;
    std::string error;
    ASSERT_FALSE(Read("<Window>\n  <Label a=\"1\"/>\n  <Label b=\"&nope;\"/>\n</Window>", root, error));
    EXPECT_EQ(error.rfind("line 3:", 0), 0u) << error;
    ASSERT_FALSE(Read("<Window>\n<!-- never closed\n\n</Window>\n", root, error));
    EXPECT_EQ(error.rfind("line 2:", 0), 0u) << error;
}

TEST(MarkupReader, EveryTruncationFailsCleanly) {
    const std::string document(kQuirkyLayout);
    // Cutting after the last '>' drops the trailing newline, so the full text is the only prefix
    // that forms a whole document. Every shorter prefix, down to empty, must fail with a reason.
    const std::string complete = document.substr(0, document.rfind('>') + 1);
    for (std::size_t length = 0; length < complete.size(); ++length) {
        MarkupElement root;
        std::string error;
        EXPECT_FALSE(Read(complete.substr(0, length), root, error)) << length;
        EXPECT_FALSE(error.empty()) << length;
    }
    MarkupElement root;
    std::string error;
    EXPECT_TRUE(Read(complete, root, error)) << error;
}

TEST(MarkupReader, RefusesHostileNestingWithoutExhaustingTheStack) {
    std::string deep;
    // 100000 unclosed levels: the error must name nesting, so a depth limit has to stop the reader
    // before the end of the input would.
    for (int i = 0; i < 100000; ++i) deep += "<a>";
    MarkupElement root;
    std::string error;
    EXPECT_FALSE(Read(deep, root, error));
    EXPECT_NE(error.find("nested"), std::string::npos) << error;
}

TEST(MarkupReader, NullTextIsAnError) {
    MarkupElement root;
    std::string error;
    // A null pointer with a nonzero length must fail with a reason instead of being read.
    EXPECT_FALSE(ReadMarkup(nullptr, 10, root, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
