/*
 * Helpers for driving uifw windows in tests. TestWindow creates a hidden popup over the skin built
 * into the test program and feeds it mouse and DPI messages through SendMessage, so each message
 * is handled before the call returns. NoticeRecorder keeps every notice for later comparison.
 * PaintedPixels paints the control tree off-screen into a 32-bit buffer that colour checks read
 * with SameColour. CreateHidden attaches the skin before creating the window, so the layout can be
 * found.
 */
#include "tests/uifw/uifw_test_support.h"

#include "config/resource_ids.h"
#include "uifw/render.h"

#include <gtest/gtest.h>

#include <cstdlib>

bool TestWindow::CreateHidden(HWND owner) {
    AttachOwnSkinResource();
    // Create returns the new handle, and null means creation failed; the rectangle given here is
    // only a starting one, since the layout can set its own size.
    return Create(owner, "uifw test",
                  WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU,
                  WS_EX_WINDOWEDGE, 100, 100, 400, 300) != nullptr;
}

POINT TestWindow::ScreenPoint(int x, int y) const {
    POINT point = {x, y};
    ClientToScreen(Handle(), &point);
    return point;
}

void TestWindow::Mouse(UINT message, int x, int y) {
    // Only the button-down carries MK_LBUTTON, so a move made while the button is held down is
    // seen as plain motion.
    const WPARAM keys = message == WM_LBUTTONDOWN ? MK_LBUTTON : 0;
    SendMessage(message, keys, MAKELPARAM(x, y));
}

void TestWindow::Click(int x, int y) {
    // The move comes first so the control under the point is hot before the press lands, as with a
    // real pointer.
    Mouse(WM_MOUSEMOVE, x, y);
    Mouse(WM_LBUTTONDOWN, x, y);
    Mouse(WM_LBUTTONUP, x, y);
}

// For example, a 400 x 300 client area at a current 96 DPI moved to 144 DPI gives MulDiv(400, 144,
// 96) = 600 and 450; the unscaled frame is then added back.
void TestWindow::ChangeDpi(int dpi) {
    RECT window = {};
    RECT client = {};
    GetWindowRect(Handle(), &window);
    GetClientRect(Handle(), &client);
    const int current = Manager().Scale().Dpi();
    // The client rectangle starts at 0,0, so right and bottom are its width and height, and the
    // frame size is whatever the window rectangle has beyond them.
    const int frameWidth = (window.right - window.left) - client.right;
    const int frameHeight = (window.bottom - window.top) - client.bottom;
    RECT suggested = {window.left, window.top,
                      window.left + frameWidth + MulDiv(client.right, dpi, current),
                      window.top + frameHeight + MulDiv(client.bottom, dpi, current)};
    // WM_DPICHANGED carries the new DPI in both halves of wParam and a pointer to the suggested
    // rectangle in lParam; a synchronous send keeps that stack rectangle alive while the handler
    // reads it.
    SendMessage(WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

void NoticeRecorder::OnNotice(uifw::TNoticeUI& notice) {
    // A notice with no sender is recorded with an empty sender name.
    seen.push_back({notice.type, notice.sender != nullptr ? notice.sender->GetName() : "",
                    notice.wParam, notice.lParam});
}

std::vector<std::string> NoticeRecorder::Summary() const {
    std::vector<std::string> lines;
    for (const Seen& notice : seen) {
        // "windowinit" is dropped, so expectations list only what the test's own actions caused.
        if (notice.type != "windowinit") lines.push_back(notice.type + " " + notice.sender);
    }
    return lines;
}

PaintedPixels::PaintedPixels(uifw::CWindowManagerUI& manager) {
    RECT client = {};
    GetClientRect(manager.GetPaintWindow(), &client);
    width_ = client.right;
    height_ = client.bottom;
    DWORD* bits = nullptr;
    const uifw::UniqueGdiObject<HBITMAP> bitmap = uifw::CreatePixelSection(width_, height_, bits);
    uifw::UniqueMemoryDc dc(nullptr);
    // The zero fill comes first so that a failed setup still leaves a picture of the right size;
    // At then stays in range, and every pixel reads black.
    pixels_.assign(static_cast<std::size_t>(width_ * height_), 0);
    EXPECT_TRUE(bitmap && dc);
    if (!bitmap || !dc) return;  // all black: the colour checks fail
    dc.Select(bitmap.Get());
    manager.PaintTree(dc.Get(), client);
    // GdiFlush makes batched GDI drawing reach the section's bits before they are copied.
    GdiFlush();
    // The copy must happen here, because the bitmap and the DC are released when the constructor
    // returns.
    pixels_.assign(bits, bits + width_ * height_);
}

DWORD PaintedPixels::At(int x, int y) const {
    // The top byte is masked off, and there is no bounds check, so x and y must lie within Width()
    // and Height().
    return pixels_[static_cast<std::size_t>(y * width_ + x)] & 0xFFFFFF;
}

void PumpMessages() {
    MSG message;
    // A null window and a 0,0 range take every message for this thread; the loop ends as soon as
    // the queue is empty and never waits.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

bool SameColour(DWORD a, DWORD b, int tolerance) {
    // Only the channels at shifts 0, 8 and 16 are compared, so the top byte is ignored; with
    // tolerance 1, 0x102030 and 0x112030 count as the same.
    for (int shift = 0; shift < 24; shift += 8) {
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) -
                     static_cast<int>((b >> shift) & 0xFF)) > tolerance) {
            return false;
        }
    }
    return true;
}

void AttachOwnSkinResource() {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const void* data = nullptr;
    std::size_t length = 0;
    // ASSERT_TRUE in a void helper returns only from this helper, so after a failure the caller
    // still goes on to create its window.
    ASSERT_TRUE(
        uifw::FindModuleResource(instance, MAKEINTRESOURCEW(IDR_SKIN_ZIP), L"ZIP", data, length));
    uifw::SetResourceInstance(instance);
    ASSERT_TRUE(uifw::AttachSkinPackage(data, length));
}
