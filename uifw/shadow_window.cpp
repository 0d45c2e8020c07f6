/*
 * Draws a soft shadow as a layered popup owned by a host window. Initialize must run first: it
 * finds UpdateLayeredWindow at run time and registers the class, and Attach refuses to work until
 * it has. After Attach, the host forwards its messages to OnHostMessage, and Update rebuilds a
 * premultiplied bitmap kShadowSize pixels larger than the host on every side, pushes it to the
 * layered window, and keeps the shadow just below the host.
 */
#include "uifw/shadow_window.h"

#include "uifw/render.h"

#include <algorithm>

namespace uifw {

namespace {

using UpdateLayeredWindowFunction = BOOL(WINAPI*)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF,
                                                  BLENDFUNCTION*, DWORD);

const wchar_t kShadowClass[] = L"UIShadowWnd";
constexpr int kShadowSize = 6;
// The alpha the shadow reaches right next to the host.
constexpr int kDarkestAlpha = 96;

struct ShadowSupport {
    UpdateLayeredWindowFunction updateLayeredWindow = nullptr;
    HINSTANCE instance = nullptr;
};

ShadowSupport& Support() {
    static ShadowSupport support;
    return support;
}

// Alpha at a pixel of the shadow: fading out over kShadowSize pixels beyond the host.
BYTE ShadowAlpha(int x, int y, int width, int height) {
    // fromEdge is the distance to the nearest edge of the shadow bitmap, so 0 is the outermost
    // ring.
    const int fromEdge = std::min(std::min(x, y), std::min(width - 1 - x, height - 1 - y));
    if (fromEdge >= kShadowSize) return 0;  // under the host: never seen
    // Ring 0 gets 96 * 1 / 7 = 13 and ring 5 gets 96 * 6 / 7 = 82, fading out away from the host.
    return static_cast<BYTE>(kDarkestAlpha * (fromEdge + 1) / (kShadowSize + 1));
}

}  // namespace

bool CShadowWindow::Initialize(HINSTANCE instance) {
    ShadowSupport& support = Support();
    // user32 is already loaded by any GUI process, so no library is loaded here.
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    support.updateLayeredWindow = user32 == nullptr ? nullptr
        : reinterpret_cast<UpdateLayeredWindowFunction>(
              reinterpret_cast<void*>(GetProcAddress(user32, "UpdateLayeredWindow")));
    if (support.updateLayeredWindow == nullptr) return false;
    support.instance = instance;
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(6));
    windowClass.lpszClassName = kShadowClass;
    // A class left registered by an earlier call counts as success.
    return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

CShadowWindow::~CShadowWindow() {
    if (shadow_ != nullptr && IsWindow(shadow_)) DestroyWindow(shadow_);
}

bool CShadowWindow::Attach(HWND host, COLORREF colour) {
    const ShadowSupport& support = Support();
    // One shadow per object: a second Attach fails.
    if (support.updateLayeredWindow == nullptr || shadow_ != nullptr) return false;
    host_ = host;
    colour_ = colour;
    shadow_ =
        CreateWindowExW(WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOOLWINDOW, kShadowClass, nullptr,
                        WS_POPUP, 0, 0, 0, 0, host, nullptr, support.instance, nullptr);
    if (shadow_ == nullptr) return false;
    Update();
    return true;
}

void CShadowWindow::OnHostMessage(UINT message) {
    if (shadow_ == nullptr) return;
    if (message == WM_WINDOWPOSCHANGED || message == WM_SHOWWINDOW || message == WM_SIZE) Update();
}

void CShadowWindow::Update() {
    // A hidden or minimised host hides the shadow and keeps the old bitmap.
    if (!IsWindowVisible(host_) || IsIconic(host_)) {
        ShowWindow(shadow_, SW_HIDE);
        return;
    }
    RECT host = {};
    GetWindowRect(host_, &host);
    // For a host 400 wide the bitmap is 412 wide, 6 pixels on each side.
    const int width = host.right - host.left + 2 * kShadowSize;
    const int height = host.bottom - host.top + 2 * kShadowSize;
    DWORD* pixels = nullptr;
    UniqueGdiObject<HBITMAP> bitmap = CreatePixelSection(width, height, pixels);
    UniqueMemoryDc dc(nullptr);
    if (!bitmap || !dc) return;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const DWORD alpha = ShadowAlpha(x, y, width, height);
            // Premultiplied, as UpdateLayeredWindow wants.
            const DWORD red = GetRValue(colour_) * alpha / 255;
            const DWORD green = GetGValue(colour_) * alpha / 255;
            const DWORD blue = GetBValue(colour_) * alpha / 255;
            pixels[y * width + x] = (alpha << 24) | (red << 16) | (green << 8) | blue;
        }
    }
    dc.Select(bitmap.Get());
    // Offset up and left so the ring sits evenly around the host.
    POINT position = {host.left - kShadowSize, host.top - kShadowSize};
    SIZE size = {width, height};
    POINT origin = {0, 0};
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, 0xFF, AC_SRC_ALPHA};
    Support().updateLayeredWindow(shadow_, nullptr, &position, &size, dc.Get(), &origin, 0, &blend,
                                  ULW_ALPHA);
    // Using host_ as the insert-after window puts the shadow directly below the host without
    // activating it.
    SetWindowPos(shadow_, host_, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

}  // namespace uifw
