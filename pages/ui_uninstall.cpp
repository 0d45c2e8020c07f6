/*
 * Runs the uninstaller as three tabs: confirm, progress and result. ConfirmUninstall checks that
 * the product is closed, shows the progress tab and starts a worker running work_. The worker
 * posts progress and done messages, which ProcessMessage hands to the progress page and
 * ShowResult. removing_ stays true until the done message, and OnClose refuses to close meanwhile.
 * Otherwise it takes the exit code from the shown tab, tells atEnd_ and ends the process.
 */
#include "pages/ui_uninstall.h"

#include "pages/page_controls.h"
#include "pages/uninstall_exit_codes.h"
#include "pages/uninstall_texts.h"
#include "uifw/tab_layout.h"

namespace {

constexpr int kProgressTab = 1;
constexpr int kResultTab = 2;
constexpr unsigned kStopWaitMs = 5000;

}  // namespace

UI_Uninstall::UI_Uninstall(UninstallSeams seams, std::string displayName, std::string installDir,
                           UninstallWork work, UninstallEnd atEnd)
    : seams_(seams),
      displayName_(std::move(displayName)),
      installDir_(std::move(installDir)),
      work_(std::move(work)),
      atEnd_(std::move(atEnd)) {}

// Only reached when the window does not end the process itself (tests).
UI_Uninstall::~UI_Uninstall() {
    // The worker reads work_ and the window handle through this object, so it must finish before
    // the members go.
    if (workThread_) WaitForSingleObject(workThread_.Get(), INFINITE);
}

LRESULT UI_Uninstall::OnCreate(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    const LRESULT result = CWindowBaseUI::OnCreate(message, wParam, lParam, handled);
    if (result != 0) return result;
    uifw::CWindowManagerUI& manager = Manager();
    tabControl_ = FindControl<uifw::CTabLayoutUI>(manager, "tab_control");
    confirmPage_.Attach(manager, *this, displayName_);
    progressPage_.Attach(manager, *this);
    finishPage_.Attach(manager, *this);
    return result;
}

int UI_Uninstall::ShownPage() const {
    return tabControl_ != nullptr ? tabControl_->GetCurSel() : -1;
}

void UI_Uninstall::Minimise() { SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0); }

void UI_Uninstall::ConfirmUninstall() {
    // Stops a second click from starting another worker while one runs.
    if (removing_ || !ProductClosed()) return;
    removing_ = true;
    if (tabControl_ != nullptr) tabControl_->ShowTab(kProgressTab, true);
    workThread_.Reset(CreateThread(nullptr, 0, &UI_Uninstall::WorkThreadStart, this, 0, nullptr));
    // With no thread, a failed done message still brings up the result page and clears removing_.
    if (!workThread_) PostMessage(WM_UNINSTALL_DONE, FALSE, 0);
}

bool UI_Uninstall::ProductClosed() {
    if (seams_.runningPrograms().empty()) return true;
    if (seams_.messageBox(Handle(), CloseProductQuestion(displayName_).c_str(), kUninstallerTitle,
                          MB_OKCANCEL | MB_ICONQUESTION) != IDOK) {
        return false;
    }
    if (seams_.stopPrograms(kStopWaitMs)) return true;
    seams_.messageBox(Handle(), ProductStillRunning(displayName_).c_str(), kUninstallerTitle,
                      MB_OK | MB_ICONWARNING);
    return false;
}

DWORD WINAPI UI_Uninstall::WorkThreadStart(LPVOID host) {
    auto* self = static_cast<UI_Uninstall*>(host);
    const HWND window = self->Handle();
    // The handle is copied once and captured by value; progress reaches the UI thread only as
    // posted messages.
    const bool complete = self->work_(
        [window](int percent) { PostMessageW(window, WM_UNINSTALL_PROGRESS, percent, 0); });
    PostMessageW(window, WM_UNINSTALL_DONE, complete ? TRUE : FALSE, 0);
    return 0;
}

LRESULT UI_Uninstall::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_UNINSTALL_PROGRESS) progressPage_.ShowPercent(static_cast<int>(wParam));
    if (message == WM_UNINSTALL_DONE) ShowResult(wParam != FALSE);
    return CWindowBaseUI::ProcessMessage(message, wParam, lParam);
}

void UI_Uninstall::ShowResult(bool complete) {
    removing_ = false;
    finishPage_.ShowOutcome(complete, displayName_, installDir_);
    if (tabControl_ != nullptr) tabControl_->ShowTab(kResultTab, true);
}

LRESULT UI_Uninstall::OnClose(UINT, WPARAM, LPARAM, bool&) {
    // Half a removal helps nobody: Escape and Alt+F4 wait for the result page.
    if (removing_) return 0;
    // Example: closing on the result tab after a partial removal gives 30; any close on the first
    // tab gives 1.
    const UINT exitCode =
        ShownPage() == kResultTab ? finishPage_.ExitCode() : UINT{kUninstallCancelled};
    DestroyWindow(Handle());
    // atEnd_ must run first, as endProcess does not return in production.
    if (atEnd_) atEnd_(exitCode);
    seams_.endProcess(exitCode);
    return 0;
}
