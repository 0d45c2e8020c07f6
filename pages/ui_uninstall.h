#pragma once

#include <functional>
#include <string>

#include "pages/uninstall_confirm_page.h"
#include "pages/uninstall_finish_page.h"
#include "pages/uninstall_host.h"
#include "pages/uninstall_progress_page.h"
#include "pages/uninstall_seams.h"
#include "pages/uninstall_sequence.h"
#include "platform/unique_handle.h"
#include "uifw/window_base.h"

namespace uifw {
class CTabLayoutUI;
}  // namespace uifw

// Posted by the removal worker to the uninstaller's window.
inline constexpr UINT WM_UNINSTALL_PROGRESS = WM_USER + 1100;  // percent 0..100
inline constexpr UINT WM_UNINSTALL_DONE = WM_USER + 1101;      // 1 when nothing stayed

// The removal itself, run on a worker thread: true when nothing stayed that
// was to go.
using UninstallWork = std::function<bool(const PercentReport& percent)>;
// Told the exit code when the window closes, before the process ends.
using UninstallEnd = std::function<void(UINT exitCode)>;

// The uninstaller's one window: the question, the progress and the result,
// one tab each.
class UI_Uninstall final : public uifw::CWindowBaseUI, public IUninstallHost {
public:
    UI_Uninstall(UninstallSeams seams, std::string displayName, std::string installDir,
                 UninstallWork work, UninstallEnd atEnd);
    ~UI_Uninstall() override;

    void ConfirmUninstall() override;
    void CloseUninstaller() override { Close(); }
    void Minimise() override;
    // Which tab shows: 0 question, 1 progress, 2 result.
    int ShownPage() const;

protected:
    const char* WindowClassName() const override { return "UI_Uninstall"; }
    const char* LayoutFileName() const override { return "UI_Uninstall.xml"; }
    LRESULT OnCreate(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
    // Ends the process, cancelled before the removal and with the result's
    // code after it, whatever the close asked for (Escape 1, Alt+F4 0);
    // nothing while the removal runs.
    LRESULT OnClose(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
    LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    static DWORD WINAPI WorkThreadStart(LPVOID host);
    // The product must not run; false after the user declined or it stayed.
    bool ProductClosed();
    void ShowResult(bool complete);

    UninstallSeams seams_;
    std::string displayName_;
    std::string installDir_;
    UninstallWork work_;
    UninstallEnd atEnd_;
    uifw::CTabLayoutUI* tabControl_ = nullptr;
    CUninstallConfirmPage confirmPage_;
    CUninstallProgressPage progressPage_;
    CUninstallFinishPage finishPage_;
    bool removing_ = false;
    UniqueHandle workThread_;
};
