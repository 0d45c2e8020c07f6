// A window at a DPI above 96: its layout, hit-testing, caption band, fonts
// and pictures scaled by dpi/96, and back again.
#include "tests/uifw/uifw_test_support.h"

#include <gtest/gtest.h>

namespace {

constexpr DWORD kBackgroundLeft = 0x336699;
constexpr DWORD kBackgroundRight = 0x996633;
constexpr DWORD kNormalCell = 0xFF0000;

int Scaled(int length, int dpi) { return MulDiv(length, dpi, 96); }

class DpiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.CreateHidden());
        window.Manager().AddNotifier(&recorder);
    }

    LRESULT HitTest(int x, int y) {
        const POINT point = window.ScreenPoint(x, y);
        return window.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y));
    }

    TestWindow window{"UI_Test.xml"};
    NoticeRecorder recorder;
};

struct LayoutPlace {
    const char* name;
    int x, y, width, height;
};

// Floating controls of UI_Test.xml and the stacked page holding them.
const LayoutPlace kPlaces[] = {
    {"page0", 0, 0, 300, 200},       {"lbl_band", 10, 10, 100, 30},
    {"btn_band", 150, 10, 60, 30},   {"btn_ok", 20, 120, 80, 30},
    {"opt_check", 170, 120, 15, 15}, {"edit_name", 20, 160, 150, 30},
    {"prog", 180, 165, 100, 10},
};

TEST_F(DpiTest, ControlsSitAtTheirLayoutPlaceScaled) {
    for (int dpi : {120, 144, 192, 96}) {
        window.ChangeDpi(dpi);
        for (const LayoutPlace& place : kPlaces) {
            SCOPED_TRACE(std::string(place.name) + " at " + std::to_string(dpi));
            const RECT& pos = window.Find(place.name)->GetPos();
            EXPECT_EQ(pos.left, Scaled(place.x, dpi));
            EXPECT_EQ(pos.top, Scaled(place.y, dpi));
            EXPECT_EQ(pos.right, Scaled(place.x + place.width, dpi));
            EXPECT_EQ(pos.bottom, Scaled(place.y + place.height, dpi));
        }
    }
}

TEST_F(DpiTest, WindowTakesTheSuggestedRectangleAndLaysOutInIt) {
    window.ChangeDpi(144);
    RECT client = {};
    GetClientRect(window.Handle(), &client);
    EXPECT_EQ(client.right, 450);
    EXPECT_EQ(client.bottom, 300);
    EXPECT_EQ(window.Find("tabs")->GetPos().right, 450);
    // The layout's own size attribute gives the same client area.
    window.Manager().SetWindowAttribute("size", "200,100");
    GetClientRect(window.Handle(), &client);
    EXPECT_EQ(client.right, 300);
    EXPECT_EQ(client.bottom, 150);
}

TEST_F(DpiTest, MouseFindsControlsAtTheirScaledPlaces) {
    window.ChangeDpi(144);
    // Points where the unscaled layout has nothing: btn_ok spans 30..150 x
    // 180..225 once scaled, the check box 255..278 x 180..203.
    window.Click(140, 200);
    window.Click(266, 191);
    EXPECT_EQ(recorder.Summary(), std::vector<std::string>({"click btn_ok", "click opt_check",
                                                            "selectchanged opt_check"}));
    // Below btn_ok's scaled bottom edge (225) nothing is hit.
    recorder.seen.clear();
    window.Click(60, 226);
    EXPECT_TRUE(recorder.Summary().empty());
}

TEST_F(DpiTest, CaptionBandIsScaled) {
    window.ChangeDpi(144);
    const struct {
        const char* what;
        int x;
        int y;
        LRESULT expected;
    } cases[] = {
        {"label in the band", 80, 30, HTCAPTION},
        {"button in the band", 250, 30, HTCLIENT},
        {"layout, last row of the scaled band", 375, 149, HTCAPTION},
        {"layout, first row below the scaled band", 375, 150, HTCLIENT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(HitTest(c.x, c.y), c.expected);
    }
}

int CharacterHeight(HFONT font) {
    HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRICW metrics = {};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    DeleteDC(dc);
    return metrics.tmHeight - metrics.tmInternalLeading;
}

TEST_F(DpiTest, FontsAreMadeAtTheScaledHeight) {
    const struct {
        int dpi;
        int height;  // of the 18-pixel font 1
    } cases[] = {{144, 27}, {120, 23}, {192, 36}, {96, 18}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dpi);
        window.ChangeDpi(c.dpi);
        const HFONT font = window.Manager().Fonts().Get(1);
        LOGFONTW asked = {};
        ASSERT_TRUE(GetObjectW(font, sizeof asked, &asked));
        EXPECT_EQ(asked.lfHeight, -c.height);
        // What the rasteriser makes of it may round by a pixel.
        EXPECT_NEAR(CharacterHeight(font), c.height, 1);
    }
}

TEST_F(DpiTest, TextPaddingIsScaled) {
    window.ChangeDpi(144);
    auto* check = static_cast<uifw::COptionUI*>(window.Find("opt_check"));
    EXPECT_EQ(check->GetTextPadding().left, 60);
    const RECT text = check->GetTextRect();
    EXPECT_EQ(text.left, Scaled(170 + 15, 144));
    EXPECT_EQ(text.right, Scaled(170, 144) + Scaled(60, 144));
}

TEST_F(DpiTest, FieldBeingEditedFollowsTheNewScale) {
    window.Click(60, 175);
    auto* edit = static_cast<uifw::CEditUI*>(window.Find("edit_name"));
    const HWND native = edit->GetNativeWindow();
    ASSERT_NE(native, nullptr);
    window.ChangeDpi(144);
    // The font it had is gone with the old scale; it shows the new one.
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(native, WM_GETFONT, 0, 0)),
              window.Manager().Fonts().Get(0));
    RECT area = {};
    GetWindowRect(native, &area);
    MapWindowPoints(nullptr, window.Handle(), reinterpret_cast<POINT*>(&area), 2);
    EXPECT_EQ(area.left, Scaled(20 + 4, 144));
    EXPECT_EQ(area.right, Scaled(20 + 150, 144) - Scaled(4, 144));
}

TEST_F(DpiTest, PicturesAreStretchedSmoothlyWithoutTheNeighbouringCell) {
    window.ChangeDpi(144);
    PaintedPixels pixels(window.Manager());
    // btn_ok's normal cell over the whole scaled button: its edge rows and
    // columns too, though the hot cell lies right below it in the strip.
    const RECT& ok = window.Find("btn_ok")->GetPos();
    for (int x = ok.left; x < ok.right; ++x) {
        EXPECT_EQ(pixels.At(x, ok.top), kNormalCell) << x;
        EXPECT_EQ(pixels.At(x, ok.bottom - 1), kNormalCell) << x;
    }
    for (int y = ok.top; y < ok.bottom; ++y) {
        EXPECT_EQ(pixels.At(ok.left, y), kNormalCell) << y;
        EXPECT_EQ(pixels.At(ok.right - 1, y), kNormalCell) << y;
    }
    // The background's two halves meet in a blend, not in a hard step of
    // whole source pixels.
    EXPECT_EQ(pixels.At(3, 295), kBackgroundLeft);
    EXPECT_EQ(pixels.At(446, 295), kBackgroundRight);
    int blended = 0;
    for (int x = 200; x < 250; ++x) {
        const DWORD colour = pixels.At(x, 295);
        if (colour != kBackgroundLeft && colour != kBackgroundRight) ++blended;
    }
    EXPECT_GT(blended, 0);
}

TEST_F(DpiTest, AtTheLayoutDpiPicturesKeepWholePixels) {
    PaintedPixels pixels(window.Manager());
    for (int x = 100; x < 200; ++x) {
        const DWORD colour = pixels.At(x, 190);
        EXPECT_EQ(colour, x < 150 ? kBackgroundLeft : kBackgroundRight) << x;
    }
}

}  // namespace
