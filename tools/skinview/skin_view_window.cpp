/*
 * Builds the viewer window on CWindowBaseUI. Every notification is echoed to standard output
 * before the base class handles it. The first WM_PAINT logs the time since process start and can
 * end the process at that point.
 */
#include "tools/skinview/skin_view_window.h"

#include "tools/skinview/console.h"
#include "uifw/control.h"

#include <utility>

SkinViewWindow::SkinViewWindow(std::string layoutFile, bool exitAfterFirstPaint)
    : layoutFile_(std::move(layoutFile)), exitAfterFirstPaint_(exitAfterFirstPaint) {}

void SkinViewWindow::OnNotice(uifw::TNoticeUI& notice) {
    const std::string sender = notice.sender != nullptr ? notice.sender->GetName() : std::string();
    PrintLine("notice " + notice.type + " " + (sender.empty() ? "-" : sender) + " " +
              std::to_string(notice.wParam));
    CWindowBaseUI::OnNotice(notice);
}

LRESULT SkinViewWindow::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CWindowBaseUI::ProcessMessage(message, wParam, lParam);
    if (message == WM_PAINT && !painted_) {
        painted_ = true;
        // Pushes out GDI drawing still batched on this thread before the time is taken.
        GdiFlush();
        PrintLine("first-paint-ms " + std::to_string(MillisecondsSinceProcessStart()));
        // Straight out: closing would time the window's teardown too.
        if (exitAfterFirstPaint_) ExitProcess(0);
    }
    return result;
}
