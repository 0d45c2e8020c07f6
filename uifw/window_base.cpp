/*
 * Implements the base page window, which routes each native message through a switch to virtual
 * slots. A message no slot claims goes next to OnOtherMessage, then to the window manager, then to
 * default processing. OnCreate removes the caption and initialises the manager. It then attaches a
 * layout package chosen by LayoutSourceKind, builds the control tree and hands it to the manager.
 * Clicks come back through the notice router to OnClick. Once the native window is gone,
 * OnWindowGone unregisters this object from the manager.
 */
#include "uifw/window_base.h"

#include "uifw/control.h"
#include "uifw/fatal_exit.h"
#include "uifw/layout_builder.h"
#include "uifw/resource_source.h"
#include "uifw/ui_text.h"

#include <windowsx.h>

#include <cstdlib>
#include <vector>

namespace uifw {

namespace {

// Message, title and exit code that FatalExit receives when OnCreate cannot build the layout.
const char kLayoutFailure[] = "加载资源文件失败";
const char kLayoutFailureTitle[] = "uifw";
constexpr UINT kLayoutFailureExitCode = 1;

// Returns the running executable's folder as UTF-8, up to and including its last separator. For a
// path ending in \setup.exe, everything before "setup.exe" is kept. The result is empty when the
// path has no separator.
std::string ExecutableFolder() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    // length is the count of characters written, so a failed call yields an empty folder.
    std::wstring folder(path, length);
    const std::size_t slash = folder.find_last_of(L"\\/");
    folder.resize(slash == std::wstring::npos ? 0 : slash + 1);
    return Utf8FromWide(folder);
}

// A copy of a resource of this module; false when it is missing.
bool CopyResource(const wchar_t* name, const wchar_t* type, std::vector<unsigned char>& bytes) {
    const void* data = nullptr;
    std::size_t length = 0;
    if (!FindModuleResource(GetResourceInstance(), name, type, data, length)) return false;
    const auto* first = static_cast<const unsigned char*>(data);
    // The bytes are copied into the caller's vector, which then owns them apart from the module's
    // resource memory.
    bytes.assign(first, first + length);
    return true;
}

// A name with no matching control is ignored, so a layout may leave out either button.
void SetControlVisible(CWindowManagerUI& manager, const char* name, bool visible) {
    if (CControlUI* control = manager.FindControlByName(name)) control->SetVisible(visible);
}

}  // namespace

CWindowBaseUI::CWindowBaseUI() {
    // OnNotice hands every notice the manager delivers to RouteNotice, which sends "click" notices
    // here.
    AddRoute("click", [this](TNoticeUI& notice) { OnClick(notice); });
}

// Before the manager and its controls go, so no message reaches them half gone.
CWindowBaseUI::~CWindowBaseUI() { DestroyUnhooked(); }

void CWindowBaseUI::OnNotice(TNoticeUI& notice) { RouteNotice(notice); }

LRESULT CWindowBaseUI::FilterMessage(UINT message, WPARAM wParam, LPARAM, bool& handled) {
    // Only a key-down of Enter or Escape is offered to OnDefaultKey, and its answer becomes
    // handled. With the base version, Escape is consumed and Enter passes on.
    handled = message == WM_KEYDOWN && (wParam == VK_RETURN || wParam == VK_ESCAPE) &&
              OnDefaultKey(wParam);
    return 0;
}

CControlUI* CWindowBaseUI::CreateCustomControl(const char*) { return nullptr; }

LRESULT CWindowBaseUI::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // The shadow sees every message first, including those a slot handles.
    shadow_.OnHostMessage(message);
    bool handled = true;
    LRESULT result = 0;
    switch (message) {
    case WM_CREATE: result = OnCreate(message, wParam, lParam, handled); break;
    case WM_CLOSE: result = OnClose(message, wParam, lParam, handled); break;
    case WM_DESTROY: result = OnDestroy(message, wParam, lParam, handled); break;
    case WM_NCACTIVATE: result = OnNcActivate(message, wParam, lParam, handled); break;
    case WM_NCCALCSIZE: result = OnNcCalcSize(message, wParam, lParam, handled); break;
    case WM_NCPAINT: result = OnNcPaint(message, wParam, lParam, handled); break;
    case WM_NCHITTEST: result = OnNcHitTest(message, wParam, lParam, handled); break;
    case WM_GETMINMAXINFO: result = OnGetMinMaxInfo(message, wParam, lParam, handled); break;
    case WM_MOUSEWHEEL: result = OnMouseWheel(message, wParam, lParam, handled); break;
    case WM_MOUSEHOVER: result = OnMouseHover(message, wParam, lParam, handled); break;
    case WM_SIZE: result = OnSize(message, wParam, lParam, handled); break;
    case WM_CHAR: result = OnChar(message, wParam, lParam, handled); break;
    case WM_SYSCOMMAND: result = OnSysCommand(message, wParam, lParam, handled); break;
    case WM_KEYDOWN: result = OnKeyDown(message, wParam, lParam, handled); break;
    case WM_KILLFOCUS: result = OnKillFocus(message, wParam, lParam, handled); break;
    case WM_SETFOCUS: result = OnSetFocus(message, wParam, lParam, handled); break;
    case WM_LBUTTONDOWN: result = OnLButtonDown(message, wParam, lParam, handled); break;
    case WM_LBUTTONUP: result = OnLButtonUp(message, wParam, lParam, handled); break;
    case WM_MOUSEMOVE: result = OnMouseMove(message, wParam, lParam, handled); break;
    default: handled = false; break;
    }
    // The first stage to claim the message supplies the result. Each later stage runs only if the
    // one before it left handled false.
    if (handled) return result;
    handled = true;
    result = OnOtherMessage(message, wParam, lParam, handled);
    if (handled) return result;
    // The manager gets the message before default processing and writes its own result when it
    // takes it.
    if (manager_.MessageHandler(message, wParam, lParam, result)) return result;
    return DefaultProcessing(message, wParam, lParam);
}

// After this, neither a notice nor a pre-translated message reaches the object. Controls queued
// through AddDelayedCleanup are let go at the same point.
void CWindowBaseUI::OnWindowGone(HWND) {
    manager_.RemovePreMessageFilter(this);
    manager_.RemoveNotifier(this);
    manager_.ReleaseDelayedCleanup();
}

void CWindowBaseUI::OnLayoutReady() {}

void CWindowBaseUI::OnClick(TNoticeUI& notice) {
    // A notice without a sender is ignored.
    if (notice.sender == nullptr) return;
    const std::string& name = notice.sender->GetName();
    // Code 1 matches the code Escape uses in OnDefaultKey.
    if (name == "closebtn") Close(1);
    // These go through WM_SYSCOMMAND so that OnSysCommand can swap the maximise and restore
    // buttons once the zoom state changes.
    if (name == "minbtn") SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    if (name == "maxbtn") SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    if (name == "restorebtn") SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
}

const char* CWindowBaseUI::LayoutFolder() const { return ""; }

bool CWindowBaseUI::OnDefaultKey(WPARAM key) {
    if (key != VK_ESCAPE) return false;
    Close(1);
    return true;
}

// The colour and flag are always recorded. The shadow attaches only once the window exists and if
// it is not already attached.
void CWindowBaseUI::EnableShadow(bool enable, COLORREF colour) {
    shadowColour_ = colour;
    shadowEnabled_ = enable;
    if (enable && !shadow_.IsAttached() && Handle() != nullptr) shadow_.Attach(Handle(), colour);
}

// Kind 1 makes AttachLayoutPackage attach nothing and lets BuildControls read LayoutFileName
// through the resource source.
int CWindowBaseUI::LayoutSourceKind() const { return 1; }

const char* CWindowBaseUI::LayoutZipName() const { return ""; }

const char* CWindowBaseUI::LayoutResourceName() const { return ""; }

LRESULT CWindowBaseUI::OnClose(UINT, WPARAM, LPARAM, bool& handled) {
    // Leaving handled false passes WM_CLOSE on to the manager and then to default processing.
    handled = false;
    return 0;
}

LRESULT CWindowBaseUI::OnDestroy(UINT, WPARAM, LPARAM, bool& handled) {
    handled = false;
    return 0;
}

LRESULT CWindowBaseUI::OnNcActivate(UINT, WPARAM wParam, LPARAM, bool& handled) {
    // A minimised window gets default non-client activation.
    if (IsIconic(Handle())) {
        handled = false;
        return 0;
    }
    // The message is handled without default processing, so the system draws no active or inactive
    // frame. TRUE during deactivation lets the window lose activation.
    return wParam == 0 ? TRUE : FALSE;
}

LRESULT CWindowBaseUI::OnNcCalcSize(UINT, WPARAM wParam, LPARAM lParam, bool&) {
    // When maximised, the client rectangle becomes the monitor's work area, so the captionless
    // window fills it exactly. Otherwise the proposed window rectangle stays the client rectangle,
    // leaving no system frame.
    if (wParam != 0 && IsZoomed(Handle())) {
        auto* sizes = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam);
        MONITORINFO monitor = {};
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoW(MonitorFromWindow(Handle(), MONITOR_DEFAULTTONEAREST), &monitor);
        sizes->rgrc[0] = monitor.rcWork;
    }
    return 0;
}

// Nothing is painted in the non-client area.
LRESULT CWindowBaseUI::OnNcPaint(UINT, WPARAM, LPARAM, bool&) { return 0; }

LRESULT CWindowBaseUI::OnNcHitTest(UINT, WPARAM, LPARAM lParam, bool&) {
    // The signed macros keep negative coordinates from monitors left of or above the primary one;
    // the point is then made client-relative.
    POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ScreenToClient(Handle(), &point);
    RECT client = {};
    GetClientRect(Handle(), &client);
    // Resize edges apply only while not maximised, with widths taken from the sizebox attribute.
    // With a sizebox of 4 on each side, the point (2,2) gives HTTOPLEFT. Top and bottom are tested
    // first, so corners win over edges.
    if (!IsZoomed(Handle())) {
        const RECT box = manager_.GetSizeBox();
        const bool top = point.y < client.top + box.top;
        const bool bottom = point.y >= client.bottom - box.bottom;
        const bool left = point.x < client.left + box.left;
        const bool right = point.x >= client.right - box.right;
        if (top) return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
        if (bottom) return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
        if (left) return HTLEFT;
        if (right) return HTRIGHT;
    }
    const RECT caption = manager_.GetCaptionRect();
    // The band spans the client width inset by caption.left and caption.right, and runs from
    // caption.top down to caption.bottom from the top. A caption of 0,0,0,30 makes the top 30
    // pixels draggable wherever the control under the point allows it.
    if (point.x >= client.left + caption.left && point.x < client.right - caption.right &&
        point.y >= caption.top && point.y < caption.bottom) {
        CControlUI* control = manager_.FindControlAt(point);
        if (control != nullptr && control->IsCaptionDragAllowed()) return HTCAPTION;
    }
    return HTCLIENT;
}

LRESULT CWindowBaseUI::OnGetMinMaxInfo(UINT, WPARAM, LPARAM lParam, bool&) {
    auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(Handle(), MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    const RECT& whole = monitor.rcMonitor;
    // ptMaxPosition is relative to the monitor's corner. With a 40-pixel work-area gap on the
    // left, the result is (40,0), and maximising fills the work area of this monitor.
    info->ptMaxPosition = {work.left - whole.left, work.top - whole.top};
    info->ptMaxSize = {work.right - work.left, work.bottom - work.top};
    const SIZE minimum = manager_.GetMinInfo();
    // A mininfo value of zero or less keeps the system's own minimum on that axis.
    if (minimum.cx > 0) info->ptMinTrackSize.x = minimum.cx;
    if (minimum.cy > 0) info->ptMinTrackSize.y = minimum.cy;
    return 0;
}

LRESULT CWindowBaseUI::OnMouseWheel(UINT, WPARAM, LPARAM, bool& handled) {
    handled = false;
    return 0;
}

LRESULT CWindowBaseUI::OnMouseHover(UINT, WPARAM, LPARAM, bool& handled) {
    handled = false;
    return 0;
}

LRESULT CWindowBaseUI::OnSize(UINT, WPARAM, LPARAM, bool& handled) {
    const SIZE corner = manager_.GetRoundCorner();
    // While minimised, the window rectangle is not the restored size, so the region is left alone.
    // SetWindowRgn replaces any earlier region on each resize.
    if ((corner.cx != 0 || corner.cy != 0) && !IsIconic(Handle())) {
        RECT window = {};
        GetWindowRect(Handle(), &window);
        HRGN region = CreateRoundRectRgn(0, 0, window.right - window.left + 1,
                                         window.bottom - window.top + 1, corner.cx, corner.cy);
        SetWindowRgn(Handle(), region, TRUE);  // the window owns the region from here on
    }
    handled = false;  // the manager lays the controls out again
    return 0;
}

LRESULT CWindowBaseUI::OnChar(UINT, WPARAM, LPARAM, bool& handled) {
    handled = false;
    return 0;
}

LRESULT CWindowBaseUI::OnSysCommand(UINT message, WPARAM wParam, LPARAM lParam, bool&) {
    // The low four bits of wParam are masked off before comparing. A system-menu close therefore
    // reaches OnClose as WM_CLOSE.
    if ((wParam & 0xFFF0) == SC_CLOSE) {
        SendMessage(WM_CLOSE, 0, 0);
        return 0;
    }
    // The zoom state is read before and after default processing. If it changed, for example from
    // zoomed to restored, maximise is shown and restore hidden. IsWindow guards against the
    // command having destroyed the window.
    const bool wasZoomed = IsZoomed(Handle()) != FALSE;
    const LRESULT result = DefaultProcessing(message, wParam, lParam);
    if (IsWindow(Handle()) && wasZoomed != (IsZoomed(Handle()) != FALSE)) {
        SetControlVisible(manager_, "maxbtn", wasZoomed);
        SetControlVisible(manager_, "restorebtn", !wasZoomed);
    }
    return result;
}

LRESULT CWindowBaseUI::OnCreate(UINT, WPARAM, LPARAM, bool&) {
    RECT client = {};
    GetClientRect(Handle(), &client);
    // SWP_FRAMECHANGED makes the system recompute the non-client area through OnNcCalcSize with
    // the caption removed. Sizing the window to its old client size keeps the content size.
    SetWindowLongW(Handle(), GWL_STYLE, WindowStyle() | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    SetWindowPos(Handle(), nullptr, 0, 0, client.right, client.bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // The manager must know the window before the layout is built, because BuildLayout receives
    // &manager_.
    manager_.Init(Handle());
    manager_.AddPreMessageFilter(this);
    // A resource path that is already set is kept.
    if (GetResourcePath().empty())
        SetResourcePath(ExecutableFolder() + Utf8FromAnsi(LayoutFolder()));
    // The layout is built only when the package attached; either failure leaves root null.
    CControlUI* root = AttachLayoutPackage() ? BuildControls() : nullptr;
    if (root == nullptr) {
        FatalExit(kLayoutFailure, kLayoutFailureTitle, kLayoutFailureExitCode);
        return -1;  // only a test's handler comes back: creation fails
    }
    manager_.AttachControlTree(root);
    // The notifier is registered only after the tree is attached, so notices sent while building
    // reach only their senders.
    manager_.AddNotifier(this);
    OnLayoutReady();
    return 0;
}

LRESULT CWindowBaseUI::OnKeyDown(UINT, WPARAM, LPARAM, bool& handled) {
    handled = false;
    return 0;
}

LRESULT CWindowBaseUI::OnKillFocus(UINT, WPARAM, LPARAM, bool& handled) {
    handled = false;
    return 0;
}

LRESULT CWindowBaseUI::OnSetFocus(UINT, WPARAM, LPARAM, bool& handled) {
    handled = false;
    return 0;
}

LRESULT CWindowBaseUI::OnLButtonDown(UINT, WPARAM, LPARAM, bool& handled) {
    handled = false;
    return 0;
}

LRESULT CWindowBaseUI::OnLButtonUp(UINT, WPARAM, LPARAM, bool& handled) {
    handled = false;
    return 0;
}

LRESULT CWindowBaseUI::OnMouseMove(UINT, WPARAM, LPARAM, bool& handled) {
    handled = false;
    return 0;
}

LRESULT CWindowBaseUI::OnOtherMessage(UINT, WPARAM, LPARAM, bool& handled) {
    handled = false;
    return 0;
}

LONG CWindowBaseUI::WindowStyle() const {
    // The current style with WS_CAPTION cleared; an override can change what OnCreate applies.
    return GetWindowLongW(Handle(), GWL_STYLE) & ~static_cast<LONG>(WS_CAPTION);
}

bool CWindowBaseUI::AttachLayoutPackage() {
    std::vector<unsigned char> package;
    switch (LayoutSourceKind()) {
    case 2:
        // Kinds 2 and 4 attach a zip package; any other kind needs none and succeeds.
        return AttachSkinPackageFile(Utf8FromAnsi(LayoutZipName()));
    case 4:
        // The copied bytes are moved into the package, which then owns them.
        return CopyResource(WideFromAnsi(LayoutResourceName()).c_str(), L"ZIPRES", package) &&
               AttachOwnedSkinPackage(std::move(package));
    default:
        return true;
    }
}

CControlUI* CWindowBaseUI::BuildControls() {
    // Every kind except 3 builds from the layout named by LayoutFileName through the resource
    // source.
    if (LayoutSourceKind() != 3)
        return BuildLayout(Utf8FromAnsi(LayoutFileName()), &manager_, this);
    std::vector<unsigned char> layout;
    // atoi gives 0 for a non-numeric name, which is rejected, while "101" selects XML resource
    // 101. The resource text has no terminator, so its size is passed along with it.
    const int id = std::atoi(LayoutFileName());
    if (id <= 0 || !CopyResource(MAKEINTRESOURCEW(id), L"XML", layout)) return nullptr;
    return BuildLayoutFromText(reinterpret_cast<const char*>(layout.data()), layout.size(),
                               &manager_, this);
}

}  // namespace uifw
