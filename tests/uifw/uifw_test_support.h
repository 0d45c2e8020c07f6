#pragma once

#include "uifw/uifw.h"

#include <windows.h>

#include <string>
#include <vector>

// A page-like window over one layout of the test skin, created hidden.
class TestWindow : public uifw::CWindowBaseUI {
public:
    explicit TestWindow(std::string layout) : layout_(std::move(layout)) {}

    bool CreateHidden(HWND owner = nullptr);
    uifw::CControlUI* Find(const char* name) { return Manager().FindControlByName(name); }
    POINT ScreenPoint(int x, int y) const;
    // Sends a mouse message at a client point, as the window would get it.
    void Mouse(UINT message, int x, int y);
    void Click(int x, int y);
    // As Windows tells a window that moved to a monitor of another DPI: the
    // suggested rectangle is the client area scaled, frame included.
    void ChangeDpi(int dpi);

protected:
    const char* WindowClassName() const override { return "UifwTestWindow"; }
    const char* LayoutFileName() const override { return layout_.c_str(); }

private:
    std::string layout_;
};

// Records every notification the window's notifiers see.
class NoticeRecorder : public uifw::INoticeUI {
public:
    struct Seen {
        std::string type;
        std::string sender;
        WPARAM wParam;
        LPARAM lParam;
    };

    void OnNotice(uifw::TNoticeUI& notice) override;
    std::vector<Seen> seen;
    // "type sender" of each notice, for compact expectations.
    std::vector<std::string> Summary() const;
};

// The window's controls painted into a 32-bit picture of its client area.
class PaintedPixels {
public:
    explicit PaintedPixels(uifw::CWindowManagerUI& manager);
    // 0xRRGGBB
    DWORD At(int x, int y) const;
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<DWORD> pixels_;
};

// Runs this thread's pending messages.
void PumpMessages();
// True when the colours differ by at most `tolerance` in every channel.
bool SameColour(DWORD a, DWORD b, int tolerance = 0);

// Attaches the skin built into the test program (its ZIP/129 resource).
void AttachOwnSkinResource();
