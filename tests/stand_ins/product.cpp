/*
 * Stands in for the installed product. It records its start in the call log, registers a window
 * class and opens one overlapping window, then pumps messages until that window is destroyed. When
 * QX_PRODUCT_LIFETIME_MS gives a nonzero value, a timer destroys the window after that many
 * milliseconds. Closing by hand and the timer end the program the same way: WM_DESTROY posts the
 * quit that stops the pump.
 */
#include <windows.h>

#include "tests/stand_ins/call_log.h"

// Stands in for the installed product: a plain window that stays until it
// is closed, or until QX_PRODUCT_LIFETIME_MS has passed when that is set.
namespace {

// The id checked in WM_TIMER, so only this timer closes the window.
constexpr UINT_PTR kLifetimeTimer = 1;

LRESULT CALLBACK ProductWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_TIMER:
        if (wParam == kLifetimeTimer) DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    AppendCallLog();
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = ProductWindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = "QuxlanSampleProduct";
    // A failed class registration or window creation exits with 1, after the call log entry is
    // already written.
    if (!RegisterClassA(&windowClass)) return 1;
    HWND window = CreateWindowA("QuxlanSampleProduct", "Quxlan苹果桌面版", WS_OVERLAPPEDWINDOW,
                                CW_USEDEFAULT, CW_USEDEFAULT, 480, 320, nullptr, nullptr, instance,
                                nullptr);
    if (!window) return 1;
    // A zero lifetime sets no timer, so the window stays until it is closed.
    if (unsigned long lifetime = EnvironmentMilliseconds("QX_PRODUCT_LIFETIME_MS"))
        SetTimer(window, kLifetimeTimer, lifetime, nullptr);
    ShowWindow(window, show);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
