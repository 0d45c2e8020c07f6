// What the controls draw: stretched pictures, state cells, the check box
// rule, progress fill, colours with alpha and the font fallback.
#include "tests/uifw/uifw_test_support.h"

#include "uifw/bitmap_image.h"

#include <gtest/gtest.h>

namespace {

// Colours run red, green, blue from the high byte down, as IsYellow reads them. The four cells are
// the strip picture's state parts.
constexpr DWORD kBackgroundLeft = 0x336699;
constexpr DWORD kBackgroundRight = 0x996633;
constexpr DWORD kNormalCell = 0xFF0000;
constexpr DWORD kHotCell = 0x00FF00;
constexpr DWORD kPushedCell = 0x0000FF;
constexpr DWORD kDisabledCell = 0x808080;

// Opens UI_Test.xml in a hidden window before each test, at the layout's own scale.
class DrawingTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(window.CreateHidden()); }

    // Each call paints anew, so it shows the state after the last mouse event or setter.
    DWORD Pixel(int x, int y) { return PaintedPixels(window.Manager()).At(x, y); }

    TestWindow window{"UI_Test.xml"};
};

TEST_F(DrawingTest, BackgroundPictureIsStretchedOverTheControl) {
    PaintedPixels pixels(window.Manager());
    // The background's halves meet between x 149 and 150, the middle of the 300-pixel page, with
    // no blended column at this scale.
    EXPECT_EQ(pixels.At(2, 100), kBackgroundLeft);
    EXPECT_EQ(pixels.At(149, 60), kBackgroundLeft);
    EXPECT_EQ(pixels.At(150, 60), kBackgroundRight);
    EXPECT_EQ(pixels.At(299, 199), kBackgroundRight);
    // A picture that is not in the package leaves that part undrawn.
    EXPECT_EQ(pixels.At(255, 185), kBackgroundRight);
}

TEST_F(DrawingTest, ButtonDrawsTheCellOfItsState) {
    // 22,122 lies just inside btn_ok, which spans 20..100 x 120..150. Moving over it gives the hot
    // cell, pressing gives the pushed cell, and releasing gives hot again.
    EXPECT_EQ(Pixel(22, 122), kNormalCell);
    window.Mouse(WM_MOUSEMOVE, 50, 130);
    EXPECT_EQ(Pixel(22, 122), kHotCell);
    window.Mouse(WM_LBUTTONDOWN, 50, 130);
    EXPECT_EQ(Pixel(22, 122), kPushedCell);
    // 98,148 is near the opposite corner, so the pushed cell covers the whole button.
    EXPECT_EQ(Pixel(98, 148), kPushedCell);
    window.Mouse(WM_LBUTTONUP, 50, 130);
    EXPECT_EQ(Pixel(22, 122), kHotCell);
    // Disabled: the fourth cell, whatever the mouse does.
    EXPECT_EQ(Pixel(112, 122), kDisabledCell);
    window.Mouse(WM_MOUSEMOVE, 112, 122);
    EXPECT_EQ(Pixel(112, 122), kDisabledCell);
}

// The bounding box of pixels matching `wanted` inside the rectangle.
RECT FindPixels(const PaintedPixels& pixels, const RECT& area, bool (*wanted)(DWORD)) {
    // Starts inverted, so the first match shrinks it to that pixel. With no match, right stays
    // below left, which callers test with right > left.
    RECT box = {area.right, area.bottom, area.left - 1, area.top - 1};
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (!wanted(pixels.At(x, y))) continue;
            box.left = std::min<LONG>(box.left, x);
            box.top = std::min<LONG>(box.top, y);
            box.right = std::max<LONG>(box.right, x);
            // Right and bottom end up as the last matching column and row, not one past them.
            box.bottom = std::max<LONG>(box.bottom, y);
        }
    }
    return box;
}

bool IsDark(DWORD colour) {
    // A channel sum below 0x90 counts as dark, allowing some grey at anti-aliased text edges.
    return ((colour >> 16) & 0xFF) + ((colour >> 8) & 0xFF) + (colour & 0xFF) < 0x90;
}

bool IsYellow(DWORD colour) {
    const int red = (colour >> 16) & 0xFF;
    const int green = (colour >> 8) & 0xFF;
    const int blue = colour & 0xFF;
    // Strong red and green with little blue; the loose bounds also accept smoothed text edges.
    return red > 0xB0 && green > 0xB0 && blue < 0x60;
}

// Every channel at 0xE0 or above.
bool IsWhite(DWORD colour) { return (colour & 0xE0E0E0) == 0xE0E0E0; }

TEST_F(DrawingTest, DisabledButtonUsesTheDisabledTextColour) {
    PaintedPixels pixels(window.Manager());
    // Searches the disabled button's area; any yellow pixel there means the text used the disabled
    // colour.
    const RECT yellow = FindPixels(pixels, {110, 120, 150, 150}, IsYellow);
    EXPECT_GT(yellow.right, yellow.left);
}

TEST_F(DrawingTest, CheckBoxTextIsCentredBetweenTheBoxAndThePadding) {
    PaintedPixels pixels(window.Manager());
    EXPECT_EQ(pixels.At(177, 127), 0x00AA00u);  // the checked picture's top cell
    // The text may lie anywhere right of the box; it must be centred on 185..230.
    const RECT text = FindPixels(pixels, {186, 112, 300, 145}, IsDark);
    ASSERT_GT(text.right, text.left);
    // The text's centre must lie within 2.5 pixels of 207.5, the middle of 185..230. Its width
    // must stay under the 45 pixels of that span.
    EXPECT_NEAR((text.left + text.right) / 2.0, (185 + 230) / 2.0, 2.5);
    EXPECT_LT(text.right - text.left, 45);

    // Clicking the box unchecks it, switching the picture to the unchecked cell.
    window.Click(177, 127);
    EXPECT_EQ(Pixel(177, 127), 0xAA0000u);  // unchecked
}

TEST_F(DrawingTest, ButtonTextIsCentred) {
    PaintedPixels pixels(window.Manager());
    // Looks for white text within btn_ok; its centre must lie near the button's centre, 60,135.
    const RECT text = FindPixels(pixels, {20, 120, 100, 150}, IsWhite);
    ASSERT_GT(text.right, text.left);
    EXPECT_NEAR((text.left + text.right) / 2.0, 60.0, 2.5);
    EXPECT_NEAR((text.top + text.bottom) / 2.0, 135.0, 3.0);
}

TEST_F(DrawingTest, ProgressFillCoversItsShareOfTheBar) {
    const DWORD fill = 0xFF8800;
    const DWORD track = 0xCCCCCC;
    PaintedPixels quarter(window.Manager());
    // The bar spans x 180..279. The starting fill covers 25 of its 100 columns, 180..204, and the
    // track begins at 205.
    EXPECT_EQ(quarter.At(180, 170), fill);
    EXPECT_EQ(quarter.At(204, 170), fill);
    EXPECT_EQ(quarter.At(205, 170), track);
    EXPECT_EQ(quarter.At(279, 174), track);
    auto* progress = static_cast<uifw::CProgressUI*>(window.Find("prog"));
    // 1000 is clamped to the top, filling the last column; 0 leaves only the track.
    progress->SetValue(1000);
    EXPECT_EQ(Pixel(279, 170), fill);
    progress->SetValue(0);
    EXPECT_EQ(Pixel(180, 170), track);
}

TEST_F(DrawingTest, ColoursBlendByTheirAlpha) {
    PaintedPixels pixels(window.Manager());
    // The expected colour is the background's right half with each channel halved; SameColour
    // allows a difference of 2 for rounding.
    const DWORD half = ((0x99 / 2) << 16) | ((0x66 / 2) << 8) | (0x33 / 2);
    EXPECT_TRUE(SameColour(pixels.At(185, 185), half, 2)) << std::hex << pixels.At(185, 185);
    // An opaque colour replaces what is below.
    EXPECT_EQ(pixels.At(22, 162), 0xFFFFFFu);
}

TEST_F(DrawingTest, SetBackgroundImageAcceptsBothSeparators) {
    uifw::CControlUI* page = window.Find("page0");
    // Lower case with a forward slash finds the picture: stretched over the page, its top shows
    // the normal cell and its bottom the disabled cell.
    page->SetBackgroundImage("image/strip.bmp");
    EXPECT_EQ(Pixel(2, 2), kNormalCell);
    EXPECT_EQ(Pixel(2, 197), kDisabledCell);
    // Upper case with a backslash finds a picture too.
    page->SetBackgroundImage("IMAGE\\bg.bmp");
    EXPECT_EQ(Pixel(2, 2), kBackgroundLeft);
}

TEST_F(DrawingTest, ChineseFontFallsBackToAnInstalledFaceWithTheGlyphs) {
    HFONT font = window.Manager().Fonts().Get(1);
    ASSERT_NE(font, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, font);
    WORD glyphs[2] = {};
    // Both characters must have real glyphs in the chosen face; GGI_MARK_NONEXISTING_GLYPHS would
    // mark a missing one as 0xFFFF.
    EXPECT_EQ(GetGlyphIndicesW(dc, L"\x5B89\x88C5", 2, glyphs, GGI_MARK_NONEXISTING_GLYPHS), 2u);
    EXPECT_NE(glyphs[0], 0xFFFF);
    EXPECT_NE(glyphs[1], 0xFFFF);
    TEXTMETRICW metrics = {};
    GetTextMetricsW(dc, &metrics);
    // Font 1 must come out at 18 pixels of character height and bold, even after falling back to
    // another face.
    EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, 18);
    EXPECT_GE(metrics.tmWeight, FW_BOLD);
    SelectObject(dc, previous);
    DeleteDC(dc);
}

TEST(BitmapImageTest, DecodesWholeUncompressedPicturesOnly) {
    AttachOwnSkinResource();
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(uifw::ReadResourceFile("IMAGE/Strip.bmp", bytes));
    // FromBmp decodes straight from the bytes of the packaged file.
    auto image = uifw::CBitmapImage::FromBmp(bytes.data(), bytes.size());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Width(), 20);
    EXPECT_EQ(image->Height(), 40);
    EXPECT_EQ(GetPixel(image->Dc(), 0, 0), RGB(0xFF, 0, 0));
    EXPECT_EQ(GetPixel(image->Dc(), 19, 39), RGB(0x80, 0x80, 0x80));

    // A file one byte short, or only its first 40 bytes, is refused as incomplete.
    EXPECT_EQ(uifw::CBitmapImage::FromBmp(bytes.data(), bytes.size() - 1), nullptr);
    EXPECT_EQ(uifw::CBitmapImage::FromBmp(bytes.data(), 40), nullptr);
    std::vector<unsigned char> eightBit = bytes;
    eightBit[28] = 8;
    // The copies named eightBit and compressed each differ from the good file in one header byte,
    // and both are refused.
    EXPECT_EQ(uifw::CBitmapImage::FromBmp(eightBit.data(), eightBit.size()), nullptr);
    std::vector<unsigned char> compressed = bytes;
    compressed[30] = BI_RLE8;
    EXPECT_EQ(uifw::CBitmapImage::FromBmp(compressed.data(), compressed.size()), nullptr);
}

TEST(ResourceSourceTest, AttachingTheSamePackageAgainChangesNothing) {
    AttachOwnSkinResource();
    // Attaching from memory reports the package name as "memory"; a second attach leaves files
    // readable, and a missing file still reads as absent.
    EXPECT_EQ(uifw::ResourceZipName(), "memory");
    AttachOwnSkinResource();
    std::vector<unsigned char> bytes;
    EXPECT_TRUE(uifw::ReadResourceFile("UI_Test.xml", bytes));
    EXPECT_FALSE(uifw::ReadResourceFile("UI_NotThere.xml", bytes));
}

}  // namespace
