/*
 * Implements the base control: reading layout attributes, holding text, colours, visibility and
 * position, and passing repaint requests, focus, timers, notices and accessibility events to the
 * manager. Each of those forwarding calls does nothing while the control has no manager. Painting
 * runs in a fixed order of background colour, background picture, state picture and text, and the
 * last two are left empty for subclasses to fill.
 */
#include "uifw/control.h"

#include "uifw/attribute_values.h"
#include "uifw/bitmap_image.h"
#include "uifw/control_host.h"
#include "uifw/image_description.h"
#include "uifw/render.h"

namespace uifw {

namespace {

bool Overlaps(const RECT& a, const RECT& b) {
    RECT common;
    return IntersectRect(&common, &a, &b) != FALSE;
}

}  // namespace

CControlUI::~CControlUI() = default;

void CControlUI::SetAttribute(const std::string& name, const std::string& value) {
    if (name == "name") {
        SetName(value);
    } else if (name == "text") {
        SetTextW(WideFromUtf8(value));
    } else if (name == "bkcolor") {
        DWORD colour = 0;
        if (ParseColour(value, colour)) SetBkColor(colour);
    } else if (name == "bkimage") {
        SetBkImage(value);
    } else if (name == "visible") {
        SetVisible(ParseBool(value));
    } else if (name == "enabled") {
        SetEnabled(ParseBool(value));
    } else if (name == "accessiblename") {
        accessibleName_ = WideFromUtf8(value);
    } else if (name == "initialfocus") {
        initialFocus_ = ParseBool(value);
    } else if (name == "float") {
        float_ = ParseBool(value);
        NeedUpdate();
    } else if (name == "pos") {
        RECT pos = {};
        // A pos that cannot be read is ignored entirely. Otherwise its offset is always kept,
        // while its width and height are kept only when positive, so "10,10,0,0" sets the offset
        // alone.
        if (!ParseRect(value, pos)) return;
        fixedXY_ = {pos.left, pos.top};
        // A later width or height overrides what pos says of the size.
        if (pos.right > pos.left) fixedWidth_ = pos.right - pos.left;
        if (pos.bottom > pos.top) fixedHeight_ = pos.bottom - pos.top;
        NeedUpdate();
    } else if (name == "width") {
        int width = 0;
        // A negative or unreadable value leaves the old width; the same holds for height below.
        if (ParseInt(value, width) && width >= 0) fixedWidth_ = width;
        NeedUpdate();
    } else if (name == "height") {
        int height = 0;
        if (ParseInt(value, height) && height >= 0) fixedHeight_ = height;
        NeedUpdate();
    }
}

void CControlUI::SetTextW(const std::wstring& text) {
    if (text_ == text) return;
    text_ = text;
    Invalidate();
    // An edit's text is its value; every other control's is its name.
    ReportAccessibleEvent(GetAccessibleRole() == AccessibleRole::EditableText
                              ? EVENT_OBJECT_VALUECHANGE
                              : EVENT_OBJECT_NAMECHANGE);
}

std::wstring CControlUI::GetAccessibleName() const {
    // An explicit accessiblename attribute wins over the text for every role.
    if (!accessibleName_.empty()) return accessibleName_;
    // An edit's text is what was typed, not what the field is.
    return GetAccessibleRole() == AccessibleRole::EditableText ? std::wstring() : GetTextW();
}

void CControlUI::SetBkColor(DWORD argb) {
    if (bkColour_ == argb) return;
    bkColour_ = argb;
    Invalidate();
}

void CControlUI::SetBkImage(const std::string& description) {
    if (bkImage_ == description) return;
    bkImage_ = description;
    Invalidate();
}

void CControlUI::SetVisible(bool visible) {
    if (visible_ == visible) return;
    // The manager forgets the subtree before it is hidden. The change is reported through
    // NeedUpdate, because Invalidate does nothing for a hidden control.
    if (!visible && manager_ != nullptr) manager_->ForgetSubtree(this);
    visible_ = visible;
    NeedUpdate();
}

void CControlUI::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Invalidate();
    ReportAccessibleEvent(EVENT_OBJECT_STATECHANGE);
}

bool CControlUI::IsFocused() const { return manager_ != nullptr && manager_->GetFocus() == this; }

void CControlUI::SetFocus() {
    if (manager_ != nullptr) manager_->SetFocus(this);
}

void CControlUI::SetPos(const RECT& rect) {
    if (EqualRect(&rect_, &rect)) return;
    // Invalidating both before and after the move repaints the old place and the new one.
    Invalidate();
    rect_ = rect;
    Invalidate();
}

void CControlUI::SetManager(IControlHost* manager, CControlUI* parent) {
    manager_ = manager;
    // Only records the owner; containers override this to pass it on to their children.
    parent_ = parent;
}

CControlUI* CControlUI::FindControlAt(POINT point) {
    return visible_ && PtInRect(&rect_, point) ? this : nullptr;
}

CControlUI* CControlUI::FindControlByName(const std::string& name) {
    return name_ == name ? this : nullptr;
}

void CControlUI::DoPaint(HDC dc, const RECT& clip) {
    // Nothing is painted when the paint extent misses the clip; each later step draws over the
    // earlier ones.
    if (!Overlaps(GetPaintExtent(), clip)) return;
    PaintBkColor(dc);
    PaintBkImage(dc);
    PaintStatusImage(dc);
    PaintText(dc);
}

void CControlUI::Invalidate() {
    if (manager_ != nullptr && visible_) manager_->Invalidate(GetPaintExtent());
}

void CControlUI::DoEvent(const TEventUI& event) {
    switch (event.kind) {
    case UiEvent::SetFocus:
        Notify("setfocus");
        break;
    case UiEvent::KillFocus:
        Notify("killfocus");
        break;
    case UiEvent::Timer:
        // The timer notice passes the event's wParam along unchanged.
        Notify("timer", event.wParam);
        break;
    default:
        break;
    }
}

// Timers need a manager; a detached control reports failure.
bool CControlUI::SetTimer(UINT id, UINT elapse) {
    return manager_ != nullptr && manager_->SetTimer(this, id, elapse);
}

bool CControlUI::KillTimer(UINT id) { return manager_ != nullptr && manager_->KillTimer(this, id); }

void CControlUI::PaintBkColor(HDC dc) { DrawColour(dc, rect_, bkColour_); }

void CControlUI::PaintBkImage(HDC dc) { DrawImage(dc, bkImage_, rect_); }

void CControlUI::PaintStatusImage(HDC) {}

void CControlUI::PaintText(HDC) {}

DpiScale CControlUI::LayoutScale() const {
    // A detached control lays out with a default DpiScale.
    return manager_ != nullptr ? manager_->Scale() : DpiScale();
}

bool CControlUI::DrawImage(HDC dc, const std::string& description, const RECT& destination) {
    // Returns false only for an empty description. Every other case, including a bad description
    // or a missing file, returns true even when nothing is drawn, and the button's picture
    // fallbacks depend on this.
    if (description.empty()) return false;
    ImageDescription picture;
    if (manager_ == nullptr || !ParseImageDescription(description, picture)) return true;
    const CBitmapImage* image = manager_->GetImage(picture.file);
    if (image == nullptr) return true;
    RECT source = {0, 0, image->Width(), image->Height()};
    if (picture.hasSource) {
        const RECT wanted = {picture.sourceLeft, picture.sourceTop, picture.sourceRight,
                             picture.sourceBottom};
        // Clips the requested source to the picture: for a 64 by 32 picture, 0,0,100,16 becomes
        // 0,0,64,16, and a request wholly outside draws nothing.
        if (!IntersectRect(&source, &source, &wanted)) return true;
    }
    // Pictures scaled for a high DPI are filtered; the layouts' own
    // stretching stays pixel for pixel.
    const StretchFilter filter =
        manager_->Scale().IsIdentity() ? StretchFilter::Nearest : StretchFilter::Smooth;
    DrawPicture(dc, destination, *image, source, filter);
    return true;
}

void CControlUI::Notify(const char* type, WPARAM wParam, LPARAM lParam) {
    if (manager_ != nullptr) manager_->SendNotice(this, type, wParam, lParam);
}

void CControlUI::ReportAccessibleEvent(DWORD event) {
    if (manager_ != nullptr && visible_) manager_->ReportAccessibleEvent(this, event);
}

void CControlUI::NeedUpdate() {
    if (manager_ != nullptr) manager_->NeedUpdate();
}

}  // namespace uifw
