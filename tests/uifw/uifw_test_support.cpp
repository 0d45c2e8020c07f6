#include "tests/uifw/uifw_test_support.h"

#include "startup/resource_ids.h"

#include <gtest/gtest.h>

#include <cstdlib>

bool TestWindow::CreateHidden(HWND owner) {
    AttachOwnSkinResource();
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
    const WPARAM keys = message == WM_LBUTTONDOWN ? MK_LBUTTON : 0;
    SendMessage(message, keys, MAKELPARAM(x, y));
}

void TestWindow::Click(int x, int y) {
    Mouse(WM_MOUSEMOVE, x, y);
    Mouse(WM_LBUTTONDOWN, x, y);
    Mouse(WM_LBUTTONUP, x, y);
}

void NoticeRecorder::OnNotice(uifw::TNoticeUI& notice) {
    seen.push_back({notice.type, notice.sender != nullptr ? notice.sender->GetName() : "",
                    notice.wParam, notice.lParam});
}

std::vector<std::string> NoticeRecorder::Summary() const {
    std::vector<std::string> lines;
    for (const Seen& notice : seen) {
        if (notice.type != "windowinit") lines.push_back(notice.type + " " + notice.sender);
    }
    return lines;
}

PaintedPixels::PaintedPixels(uifw::CWindowManagerUI& manager) {
    RECT client = {};
    GetClientRect(manager.GetPaintWindow(), &client);
    width_ = client.right;
    height_ = client.bottom;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width_;
    info.bmiHeader.biHeight = -height_;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, bitmap);
    manager.PaintTree(dc, client);
    GdiFlush();
    const auto* first = static_cast<const DWORD*>(bits);
    pixels_.assign(first, first + width_ * height_);
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

DWORD PaintedPixels::At(int x, int y) const {
    return pixels_[static_cast<std::size_t>(y * width_ + x)] & 0xFFFFFF;
}

void PumpMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

bool SameColour(DWORD a, DWORD b, int tolerance) {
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
    const HRSRC resource = FindResourceW(instance, MAKEINTRESOURCEW(IDR_SKIN_ZIP), L"ZIP");
    ASSERT_NE(resource, nullptr);
    const void* data = LockResource(LoadResource(instance, resource));
    uifw::SetResourceInstance(instance);
    ASSERT_TRUE(uifw::AttachSkinPackage(data, SizeofResource(instance, resource)));
}
