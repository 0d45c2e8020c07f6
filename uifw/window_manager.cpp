/*
 * Ties a native window to its control tree. The manager stores itself as a window property, which
 * lets TranslateMessage find it from any descendant window. It owns the root control, the image
 * cache and the control timers, which it maps onto window timers. It also tracks the hot, pushed
 * and focused controls. Init must come before timers, notices can be posted and layout can happen.
 * ForgetSubtree clears every reference into a subtree before that subtree is deleted or released.
 * Notices go first to their sender and then to each registered notifier.
 */
#include "uifw/window_manager.h"

#include "uifw/accessible_tree.h"
#include "uifw/attribute_values.h"
#include "uifw/control.h"
#include "uifw/resource_source.h"

#include <algorithm>

namespace uifw {

namespace {

// Property name under which Init stores this pointer; FromWindow reads it back.
const wchar_t kManagerProperty[] = L"uifw.CWindowManagerUI";
// Control timers get window timer ids from here on; pages use small ids.
constexpr UINT_PTR kFirstControlTimer = 0x5500;

// Turns backslashes into slashes and folds only ASCII A–Z to lower case. As a result, "Img\Bg.bmp"
// and "img/bg.bmp" share one cache entry.
std::string ImageKey(const std::string& file) {
    std::string key = file;
    for (char& c : key) {
        if (c == '\\') c = '/';
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return key;
}

template <class T>
bool AddOnce(std::vector<T*>& list, T* item) {
    // Null items and duplicates are refused with false.
    if (item == nullptr || std::find(list.begin(), list.end(), item) != list.end()) return false;
    list.push_back(item);
    return true;
}

template <class T>
bool RemoveFrom(std::vector<T*>& list, T* item) {
    const auto found = std::find(list.begin(), list.end(), item);
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}

}  // namespace

CWindowManagerUI::~CWindowManagerUI() {
    // The timers and the property are cleared only if the window still exists. After
    // OnWindowDestroyed, window_ is null and timers_ is empty.
    if (window_ != nullptr && IsWindow(window_)) {
        for (const Timer& timer : timers_) ::KillTimer(window_, timer.windowTimer);
        RemovePropW(window_, kManagerProperty);
    }
    // The manager owns the attached tree unless ReleaseRoot gave it up.
    delete root_;
}

void CWindowManagerUI::Init(HWND window) {
    window_ = window;
    SetPropW(window_, kManagerProperty, this);
    SetDpi(WindowDpi(window_));
    BOOL alwaysShowCues = FALSE;
    // The focus mark starts shown only when the system asks for keyboard cues to be shown always.
    SystemParametersInfoW(SPI_GETKEYBOARDCUES, 0, &alwaysShowCues, 0);
    focusMarkShown_ = alwaysShowCues != FALSE;
}

CWindowManagerUI* CWindowManagerUI::FromWindow(HWND window) {
    return static_cast<CWindowManagerUI*>(GetPropW(window, kManagerProperty));
}

void CWindowManagerUI::SetDpi(int dpi) {
    const DpiScale scale(dpi);
    // The comparison is made after DpiScale takes the value, so an equal scale changes neither
    // fonts nor layout.
    if (scale.Dpi() == scale_.Dpi()) return;
    scale_ = scale;
    fonts_.SetDpi(scale_.Dpi());
    NeedUpdate();
}

void CWindowManagerUI::OnWindowDestroyed() {
    RemovePropW(window_, kManagerProperty);
    timers_.clear();  // they die with the window
    window_ = nullptr;
}

bool CWindowManagerUI::TranslateMessage(const MSG* message) {
    const HWND desktop = GetDesktopWindow();
    // Walks from the message's window up through its parents to the nearest window with a manager.
    // A native child control's messages therefore reach its page's manager. Only that manager is
    // asked, and its answer is final.
    for (HWND window = message->hwnd; window != nullptr && window != desktop;
         window = GetAncestor(window, GA_PARENT)) {
        CWindowManagerUI* manager = FromWindow(window);
        if (manager == nullptr) continue;
        LRESULT result = 0;
        return manager->PreMessageHandler(message->message, message->wParam, message->lParam,
                                          result);
    }
    return false;
}

bool CWindowManagerUI::AttachControlTree(CControlUI* root) {
    if (root == nullptr) return false;
    // Replacing a different root clears references into the old tree and then deletes it.
    // Attaching the same root again only re-applies the manager.
    if (root_ != nullptr && root_ != root) {
        ForgetSubtree(root_);
        delete root_;
    }
    root_ = root;
    root_->SetManager(this, nullptr);
    NeedUpdate();
    if (CControlUI* initial = InitialFocus(root_)) SetFocus(initial);
    return true;
}

// The tree is not deleted; whoever holds it becomes responsible for it.
void CWindowManagerUI::ReleaseRoot() {
    if (root_ == nullptr) return;
    ForgetSubtree(root_);
    root_ = nullptr;
    if (window_ != nullptr) InvalidateRect(window_, nullptr, FALSE);
}

CControlUI* CWindowManagerUI::FindControlByName(const std::string& name) const {
    return root_ != nullptr ? root_->FindControlByName(name) : nullptr;
}

CControlUI* CWindowManagerUI::FindControlAt(POINT point) const {
    return root_ != nullptr ? root_->FindControlAt(point) : nullptr;
}

void CWindowManagerUI::SetWindowAttribute(const std::string& name, const std::string& value) {
    if (name == "size") {
        SIZE size = {};
        // The size must parse as positive and the window must exist; otherwise nothing changes.
        if (!ParseSize(value, size) || size.cx <= 0 || size.cy <= 0) return;
        if (window_ == nullptr) return;
        // The wanted size is the client area's; add whatever frame the window has.
        RECT window = {};
        RECT client = {};
        GetWindowRect(window_, &window);
        GetClientRect(window_, &client);
        // The frame is the window size minus the client size. A window of 816x639 with an 800x600
        // client has a 16x39 frame, so a scaled size of 800x600 sets the window back to 816x639.
        const int frameWidth = (window.right - window.left) - client.right;
        const int frameHeight = (window.bottom - window.top) - client.bottom;
        const SIZE scaled = scale_.Scale(size);
        SetWindowPos(window_, nullptr, 0, 0, scaled.cx + frameWidth, scaled.cy + frameHeight,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else if (name == "caption") {
        ParseRect(value, caption_);
    } else if (name == "sizebox") {
        ParseRect(value, sizeBox_);
    } else if (name == "roundcorner") {
        ParseSize(value, roundCorner_);
    } else if (name == "mininfo") {
        ParseSize(value, minInfo_);
    } else if (name == "focuscolor") {
        ParseColour(value, focusColour_);
    }
}

const CBitmapImage* CWindowManagerUI::GetImage(const std::string& file) {
    const std::string key = ImageKey(file);
    const auto known = images_.find(key);
    if (known != images_.end()) return known->second.get();
    std::vector<unsigned char> bytes;
    std::unique_ptr<CBitmapImage> image;
    // A failed read or an unreadable BMP leaves image null, and that null is cached.
    if (ReadResourceFile(file, bytes)) image = CBitmapImage::FromBmp(bytes.data(), bytes.size());
    const CBitmapImage* found = image.get();
    images_[key] = std::move(image);  // a missing picture is not looked for again
    return found;
}

void CWindowManagerUI::SendNotice(TNoticeUI& notice, bool async) {
    // The time and mouse position are stamped at send time, even for a notice delivered later.
    notice.timestamp = GetTickCount();
    notice.mouse = lastMouse_;
    if (async) {
        // Only the notice that finds the queue empty posts a message; later ones queue behind it
        // without another post.
        const bool first = asyncNotices_.empty();
        asyncNotices_.push_back(notice);
        if (first && window_ != nullptr) PostMessageW(window_, WM_UI_ASYNC_NOTICE, 0, 0);
        return;
    }
    Deliver(notice);
}

void CWindowManagerUI::SendNotice(CControlUI* sender, const char* type, WPARAM wParam,
                                  LPARAM lParam, bool async) {
    TNoticeUI notice;
    notice.type = type;
    notice.sender = sender;
    notice.wParam = wParam;
    notice.lParam = lParam;
    SendNotice(notice, async);
}

void CWindowManagerUI::Deliver(TNoticeUI& notice) {
    if (notice.sender != nullptr) notice.sender->OnNotify.Deliver(notice);
    // A notifier may remove itself while it is being told.
    const std::vector<INoticeUI*> notifiers = notifiers_;
    for (INoticeUI* notifier : notifiers) notifier->OnNotice(notice);
}

bool CWindowManagerUI::AddNotifier(INoticeUI* notifier) { return AddOnce(notifiers_, notifier); }

bool CWindowManagerUI::RemoveNotifier(INoticeUI* notifier) {
    return RemoveFrom(notifiers_, notifier);
}

bool CWindowManagerUI::AddPreMessageFilter(IPreMessageFilterUI* filter) {
    return AddOnce(filters_, filter);
}

bool CWindowManagerUI::RemovePreMessageFilter(IPreMessageFilterUI* filter) {
    return RemoveFrom(filters_, filter);
}

void CWindowManagerUI::SetFocus(CControlUI* control) {
    // Setting the same control again sends no events. Otherwise both focus marks are redrawn,
    // KillFocus goes to the old control and SetFocus to the new one.
    if (control == focus_) return;
    CControlUI* previous = focus_;
    focus_ = control;
    InvalidateFocusMark(previous);
    InvalidateFocusMark(focus_);
    if (previous != nullptr) SendEvent(previous, UiEvent::KillFocus, lastMouse_);
    if (focus_ != nullptr) SendEvent(focus_, UiEvent::SetFocus, lastMouse_);
    // After the control took it: an edit's own native control has it now.
    if (focus_ != nullptr) ReportAccessibleEvent(focus_, EVENT_OBJECT_FOCUS);
}

bool CWindowManagerUI::SetTimer(CControlUI* control, UINT id, UINT elapse) {
    // Requires Init; a null control is refused.
    if (window_ == nullptr || control == nullptr) return false;
    auto found = std::find_if(timers_.begin(), timers_.end(), [&](const Timer& timer) {
        return timer.control == control && timer.id == id;
    });
    // The same control and id reuse their window timer, so calling again only changes the period.
    if (found == timers_.end()) {
        timers_.push_back({control, id, kFirstControlTimer + nextWindowTimer_++});
        found = timers_.end() - 1;
    }
    return ::SetTimer(window_, found->windowTimer, elapse, nullptr) != 0;
}

bool CWindowManagerUI::KillTimer(CControlUI* control, UINT id) {
    const auto found = std::find_if(timers_.begin(), timers_.end(), [&](const Timer& timer) {
        return timer.control == control && timer.id == id;
    });
    if (found == timers_.end()) return false;
    if (window_ != nullptr) ::KillTimer(window_, found->windowTimer);
    timers_.erase(found);
    return true;
}

void CWindowManagerUI::Invalidate(const RECT& rect) {
    if (window_ != nullptr) InvalidateRect(window_, &rect, FALSE);
}

void CWindowManagerUI::NeedUpdate() {
    if (window_ == nullptr || root_ == nullptr) return;
    RECT client = {};
    GetClientRect(window_, &client);
    if (client.right <= 0 || client.bottom <= 0) return;  // minimised: laid out on restore
    root_->SetPos(client);
    InvalidateRect(window_, nullptr, FALSE);
}

bool CWindowManagerUI::IsInSubtree(const CControlUI* control, const CControlUI* subtree) const {
    // A null control gives false; otherwise its parent chain is walked up to the root.
    for (const CControlUI* at = control; at != nullptr; at = at->GetParent()) {
        if (at == subtree) return true;
    }
    return false;
}

// Must run while the subtree's parent links are intact. It drops the hot and pushed pointers and
// releases mouse capture the pushed control held. The focused control gets KillFocus before it
// goes, and the subtree's timers are killed.
void CWindowManagerUI::ForgetSubtree(CControlUI* control) {
    if (IsInSubtree(hot_, control)) hot_ = nullptr;
    if (IsInSubtree(pushed_, control)) {
        pushed_ = nullptr;
        if (GetCapture() == window_) ReleaseCapture();
    }
    if (IsInSubtree(focus_, control)) {
        CControlUI* focused = focus_;
        InvalidateFocusMark(focused);
        focus_ = nullptr;
        SendEvent(focused, UiEvent::KillFocus, lastMouse_);
    }
    for (auto it = timers_.begin(); it != timers_.end();) {
        if (!IsInSubtree(it->control, control)) {
            ++it;
            continue;
        }
        if (window_ != nullptr) ::KillTimer(window_, it->windowTimer);
        it = timers_.erase(it);
    }
}

void CWindowManagerUI::AddDelayedCleanup(CControlUI* control) {
    // Controls are kept until ReleaseDelayedCleanup clears the list, which OnWindowGone calls.
    if (control != nullptr) delayedCleanup_.emplace_back(control);
}

void CWindowManagerUI::ReleaseDelayedCleanup() { delayedCleanup_.clear(); }

void CWindowManagerUI::PaintTree(HDC dc, const RECT& clip) {
    if (root_ != nullptr && root_->IsVisible()) root_->DoPaint(dc, clip);
    // The focus mark is painted after the tree, so it lies over the controls.
    PaintFocusMark(dc);
}

}  // namespace uifw
