/*
 * Table tests of ParseImageDescription. A bare path is accepted after its outer blanks are
 * trimmed. A key='value' form accepts either quote, keys in any order, blanks around '=' and
 * within the numbers, keys other than file and source, and blanks inside the file name. Text that
 * names no file, or that has a malformed value, is refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "uifw/image_description.h"

namespace {

using uifw::ImageDescription;
using uifw::ParseImageDescription;

// Without a source, the rectangle is expected to stay all zeros.
struct Case {
    const char* text;
    const char* file;
    bool hasSource;
    int left, top, right, bottom;
};

TEST(ImageDescriptionParsing, ReadsBarePathsAndDescriptions) {
    const std::vector<Case> cases = {
        {"image\\bg_install_step1.bmp", "image\\bg_install_step1.bmp", false, 0, 0, 0, 0},
        {"  image/loading_pic1.bmp \t", "image/loading_pic1.bmp", false, 0, 0, 0, 0},
        {"file='image\\checkbox.bmp' source='0,0,15,15'", "image\\checkbox.bmp", true, 0, 0, 15, 15},
        {"source='0,15,19,30' file='image\\close.bmp'", "image\\close.bmp", true, 0, 15, 19, 30},
        {" file = 'image\\install.bmp'   source = ' 0 , 46 ,180, 92 ' ", "image\\install.bmp", true, 0, 46, 180, 92},
        {"file=\"image\\input.bmp\" source=\"0,120,286,160\"", "image\\input.bmp", true, 0, 120, 286, 160},
        {"file='image\\return.bmp'", "image\\return.bmp", false, 0, 0, 0, 0},
        {"file='image\\mini.bmp' corner='2,2,2,2' source='0,45,19,60'", "image\\mini.bmp", true, 0, 45, 19, 60},
        {"file='image\\name with blank.bmp'", "image\\name with blank.bmp", false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        ImageDescription description;
        // A refused text ends the test, since its fields would mean nothing.
        ASSERT_TRUE(ParseImageDescription(c.text, description)) << c.text;
        EXPECT_EQ(description.file, c.file) << c.text;
        EXPECT_EQ(description.hasSource, c.hasSource) << c.text;
        EXPECT_EQ(description.sourceLeft, c.left) << c.text;
        EXPECT_EQ(description.sourceTop, c.top) << c.text;
        EXPECT_EQ(description.sourceRight, c.right) << c.text;
        EXPECT_EQ(description.sourceBottom, c.bottom) << c.text;
    }
}

TEST(ImageDescriptionParsing, RefusesTextNamingNoFileOrMalformed) {
    // Each text is wrong in its own way: no file, an empty or unclosed quote, three or five
    // numbers, non-numbers, a key with no value, or a quoted word with no key.
    const std::vector<const char*> texts = {
        "",
        "   ",
        "source='0,0,15,15'",
        "file=''",
        "file='image\\a.bmp",
        "file='image\\a.bmp' source='0,0,15'",
        "file='image\\a.bmp' source='0,0,15,15,1'",
        "file='image\\a.bmp' source='a,b,c,d'",
        "file='image\\a.bmp' source=",
        "file='image\\a.bmp' 'stray'",
    };
    for (const char* text : texts) {
        ImageDescription description;
        // The stale values prove that a failed parse clears file and hasSource rather than leaving
        // what the caller held.
        description.file = "stale";
        description.hasSource = true;
        EXPECT_FALSE(ParseImageDescription(text, description)) << text;
        EXPECT_TRUE(description.file.empty()) << text;
        EXPECT_FALSE(description.hasSource) << text;
    }
}

}  // namespace
