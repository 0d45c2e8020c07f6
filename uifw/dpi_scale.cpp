/*
 * Finds the DPI a window is drawn at. WindowDpi uses user32's GetDpiForWindow when that export
 * exists and gives a nonzero answer. Otherwise it reads the screen's horizontal pixels per inch,
 * and uses kLayoutDpi when that reading fails.
 */
#include "uifw/dpi_scale.h"

namespace uifw {

namespace {

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);

// Looked up at run time: Windows 7 and 8 have no per-window DPI.
GetDpiForWindowFunction FindGetDpiForWindow() {
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    if (user32 == nullptr) return nullptr;
    return reinterpret_cast<GetDpiForWindowFunction>(
        reinterpret_cast<void*>(GetProcAddress(user32, "GetDpiForWindow")));
}

int DesktopDpi() {
    HDC screen = GetDC(nullptr);
    if (screen == nullptr) return kLayoutDpi;
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : kLayoutDpi;
}

}  // namespace

int WindowDpi(HWND window) {
    // The export is looked up on every call; nothing is cached between calls.
    const GetDpiForWindowFunction getDpiForWindow = FindGetDpiForWindow();
    if (getDpiForWindow != nullptr && window != nullptr) {
        const UINT dpi = getDpiForWindow(window);
        if (dpi != 0) return static_cast<int>(dpi);
    }
    return DesktopDpi();
}

}  // namespace uifw
