#pragma once

#include <windows.h>

namespace uifw {

// Owns one window handle: registers the window class, creates, shows,
// centres and closes the window, and runs a modal loop on it. Texts are
// ANSI (code page 936); the window itself is a Unicode window.
class CNativeWindow {
public:
    CNativeWindow() = default;
    CNativeWindow(const CNativeWindow&) = delete;
    CNativeWindow& operator=(const CNativeWindow&) = delete;

    HWND Handle() const { return window_; }

    // Registers the class on first use (an existing class counts as
    // registered), then creates the window; nullptr on failure.
    HWND Create(HWND parent, const char* title, DWORD style, DWORD exStyle, int x = CW_USEDEFAULT,
                int y = CW_USEDEFAULT, int width = CW_USEDEFAULT, int height = CW_USEDEFAULT,
                HMENU menu = nullptr);
    // Hides, or shows normally (takeFocus) or without activating.
    void Show(bool show = true, bool takeFocus = true);
    // Centres over the owner, or over the monitor's work area when there is
    // no owner or it is minimised; stays inside the work area.
    void CentreOnMonitor();
    // Shows the window and runs messages until it is gone (or WM_QUIT, which
    // is posted again afterwards); returns the code of the WM_CLOSE that
    // closed it, 0 when none gave one.
    UINT RunModal();
    // Posts WM_CLOSE with the code as first parameter.
    void Close(UINT code = 0);
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

protected:
    virtual const char* WindowClassName() const = 0;
    // A system class to superclass, or nullptr.
    virtual const char* SuperclassName() const;
    virtual UINT ClassStyle() const;
    // Default: the window class's own processing.
    virtual LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // After the window is destroyed; the object lives on.
    virtual void OnWindowGone(HWND window);

public:
    virtual ~CNativeWindow();

protected:
    // The processing the class would give without this object.
    LRESULT DefaultProcessing(UINT message, WPARAM wParam, LPARAM lParam);
    // Destroys the window with its messages no longer reaching this object,
    // for destructors: the object is already partly gone.
    void DestroyUnhooked();

private:
    bool RegisterWindowClass();
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);

    HWND window_ = nullptr;
    WNDPROC superclassProcedure_ = nullptr;
    bool modal_ = false;
    UINT modalResult_ = 0;
};

}  // namespace uifw
