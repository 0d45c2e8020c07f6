// The yardstick of the start-up benchmark: a bare Win32 program that opens
// one plain 610 x 390 window, paints it once, prints the milliseconds since
// its process was created ("first-paint-ms N") and ends.
#include <windows.h>

#include <cstdio>

namespace {

long long Ticks(const FILETIME& time) {
    // FILETIME splits a 64-bit count of 100-nanosecond intervals into two 32-bit halves; this
    // joins them.
    return (static_cast<long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

LRESULT CALLBACK PlainWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Every other message goes to the default procedure, so the window does nothing of its own
    // until its first paint.
    if (message != WM_PAINT) return DefWindowProcW(window, message, wParam, lParam);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    FillRect(dc, &paint.rcPaint, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    TextOutW(dc, 20, 20, L"plain", 5);
    EndPaint(window, &paint);
    // Pushes any batched GDI drawing out before the clock is read, so the time includes the paint.
    GdiFlush();
    FILETIME creation, exit, kernel, user, now;
    // The process creation time is the starting point, so the measure includes loading and
    // start-up, not only window creation.
    GetProcessTimes(GetCurrentProcess(), &creation, &exit, &kernel, &user);
    GetSystemTimeAsFileTime(&now);
    char line[64];
    const int length = std::snprintf(line, sizeof line, "first-paint-ms %lld\n",
                                     (Ticks(now) - Ticks(creation)) / 10000);
    DWORD written = 0;
    // Writes to the standard output handle directly, so the line reaches a pipe even though a GUI
    // program has no console.
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line, static_cast<DWORD>(length), &written, nullptr);
    // Ends the process inside the first paint, so exactly one line is printed and the message loop
    // never returns.
    ExitProcess(0);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = PlainWindowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.lpszClassName = L"PlainWindow";
    RegisterClassW(&windowClass);
    // A visible popup with no caption or border, so its client area is the whole 610 x 390 window.
    CreateWindowExW(0, L"PlainWindow", L"plain", WS_POPUP | WS_VISIBLE, 200, 200, 610, 390, nullptr,
                    nullptr, instance, nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    return 0;
}
