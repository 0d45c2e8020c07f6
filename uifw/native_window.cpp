/*
 * Ties a Win32 window to a C++ object. The one static window procedure given to every class
 * registered here links the object to the handle through GWLP_USERDATA at WM_NCCREATE, passes each
 * message to the virtual ProcessMessage, and unlinks at WM_NCDESTROY before OnWindowGone. A
 * superclassed system class's procedure becomes the default processing. RunModal disables the
 * owner and pumps messages until the window is gone, returning the code carried by WM_CLOSE.
 */
#include "uifw/native_window.h"

#include "uifw/resource_source.h"
#include "uifw/ui_text.h"
#include "uifw/window_manager.h"

#include <algorithm>
#include <string>

namespace uifw {

namespace {

// Keeps start to start + size inside low to high, with low winning when size is too big: low 0,
// high 1000, size 300, start 800 gives 700; size 1200 gives 0.
void Clamp(LONG& start, LONG size, LONG low, LONG high) {
    start = std::max(low, std::min(start, high - size));
}

}  // namespace

CNativeWindow::~CNativeWindow() { DestroyUnhooked(); }

void CNativeWindow::DestroyUnhooked() {
    const HWND window = window_;
    // The handle and the user data are cleared before DestroyWindow, so messages sent during
    // destruction reach DefWindowProcW instead of virtual methods of a partly destroyed object,
    // and OnWindowGone is not called.
    window_ = nullptr;
    if (window == nullptr || !IsWindow(window)) return;
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    DestroyWindow(window);
}

const char* CNativeWindow::SuperclassName() const { return nullptr; }

UINT CNativeWindow::ClassStyle() const { return CS_DBLCLKS; }

LRESULT CNativeWindow::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefaultProcessing(message, wParam, lParam);
}

void CNativeWindow::OnWindowGone(HWND) {}

LRESULT CNativeWindow::DefaultProcessing(UINT message, WPARAM wParam, LPARAM lParam) {
    if (superclassProcedure_ != nullptr) {
        return CallWindowProcW(superclassProcedure_, window_, message, wParam, lParam);
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

bool CNativeWindow::RegisterWindowClass() {
    const std::wstring className = WideFromAnsi(WindowClassName());
    const HINSTANCE instance = GetResourceInstance();
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    const char* superclass = SuperclassName();
    if (superclass != nullptr) {
        if (!GetClassInfoExW(nullptr, WideFromAnsi(superclass).c_str(), &windowClass)) return false;
        // Stored per object on every Create, so each object has the system procedure even when
        // another object registered the class.
        superclassProcedure_ = windowClass.lpfnWndProc;
        windowClass.cbSize = sizeof windowClass;
    } else {
        windowClass.style = ClassStyle();
        windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    }
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = className.c_str();
    if (RegisterClassExW(&windowClass) != 0) return true;
    return GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

HWND CNativeWindow::Create(HWND parent, const char* title, DWORD style, DWORD exStyle, int x, int y,
                           int width, int height, HMENU menu) {
    if (!RegisterWindowClass()) return nullptr;
    const std::wstring className = WideFromAnsi(WindowClassName());
    const std::wstring caption = WideFromAnsi(title != nullptr ? title : "");
    // The result is taken from window_, which WindowProcedure sets at WM_NCCREATE, rather than
    // from this call.
    CreateWindowExW(exStyle, className.c_str(), caption.c_str(), style, x, y, width, height, parent,
                    menu, GetResourceInstance(), this);
    return window_;
}

void CNativeWindow::Show(bool show, bool takeFocus) {
    if (!IsWindow(window_)) return;
    ShowWindow(window_, show ? (takeFocus ? SW_SHOWNORMAL : SW_SHOWNOACTIVATE) : SW_HIDE);
}

void CNativeWindow::CentreOnMonitor() {
    if (!IsWindow(window_)) return;
    RECT rect = {};
    GetWindowRect(window_, &rect);
    const LONG width = rect.right - rect.left;
    const LONG height = rect.bottom - rect.top;
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    RECT centreOver = work;
    const HWND owner = GetWindow(window_, GW_OWNER);
    if (owner != nullptr && !IsIconic(owner)) GetWindowRect(owner, &centreOver);
    LONG left = (centreOver.left + centreOver.right - width) / 2;
    LONG top = (centreOver.top + centreOver.bottom - height) / 2;
    // The owner can lie partly off screen, so the position is clamped to the work area of this
    // window's monitor.
    Clamp(left, width, work.left, work.right);
    Clamp(top, height, work.top, work.bottom);
    SetWindowPos(window_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

UINT CNativeWindow::RunModal() {
    if (!IsWindow(window_)) return 0;
    const HWND window = window_;
    ShowWindow(window, SW_SHOWNORMAL);
    const HWND owner = GetWindow(window, GW_OWNER);
    if (owner != nullptr) EnableWindow(owner, FALSE);
    modal_ = true;
    modalResult_ = 0;
    MSG message = {};
    bool quit = false;
    while (IsWindow(window)) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            quit = true;
            break;
        }
        if (got == -1) break;
        if (CWindowManagerUI::TranslateMessage(&message)) continue;
        ::TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    modal_ = false;
    // Enabled again here as well, because a WM_QUIT, a GetMessageW error or a destroy without
    // WM_CLOSE skips the enable in WindowProcedure.
    if (owner != nullptr) EnableWindow(owner, TRUE);
    // Reposting WM_QUIT with its exit code lets the outer message loop end too.
    if (quit) PostQuitMessage(static_cast<int>(message.wParam));
    return modalResult_;
}

void CNativeWindow::Close(UINT code) {
    if (IsWindow(window_)) PostMessageW(window_, WM_CLOSE, code, 0);
}

LRESULT CNativeWindow::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return SendMessageW(window_, message, wParam, lParam);
}

BOOL CNativeWindow::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return PostMessageW(window_, message, wParam, lParam);
}

LRESULT CALLBACK CNativeWindow::WindowProcedure(HWND window, UINT message, WPARAM wParam,
                                                LPARAM lParam) {
    auto* self = reinterpret_cast<CNativeWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_NCCREATE) {
        self =
            static_cast<CNativeWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    // Messages that arrive before WM_NCCREATE, or after the link is cleared, find no object and
    // get DefWindowProcW.
    if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_CLOSE && self->modal_) {
        // Sent (the system close command) or posted (Close): either way the
        // modal caller gets the code, and the owner is usable again before
        // this window goes.
        self->modalResult_ = static_cast<UINT>(wParam);
        const HWND owner = GetWindow(window, GW_OWNER);
        if (owner != nullptr) EnableWindow(owner, TRUE);
    }
    // ProcessMessage may keep the window open after WM_CLOSE; modalResult_ then holds that code
    // until a later WM_CLOSE replaces it.
    const LRESULT result = self->ProcessMessage(message, wParam, lParam);
    // Unlinking after ProcessMessage lets it still see WM_NCDESTROY; OnWindowGone gets the old
    // handle only as its argument, and nothing after it touches the object.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        self->window_ = nullptr;
        self->OnWindowGone(window);
    }
    return result;
}

}  // namespace uifw
