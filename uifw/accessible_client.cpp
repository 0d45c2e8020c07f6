/*
 * Answers WM_GETOBJECT for a framework-drawn window. AnswerAccessibleClient creates a fresh
 * IAccessible object that holds only the window handle and hands it to the accessibility runtime.
 * Calls that need the window manager look it up again; once the window is gone, they return
 * CO_E_OBJNOTCONNECTED. Controls are exposed as simple child elements numbered by the manager.
 * Each query resolves that number back to a control before reading its name, value, role, state or
 * position. Default actions are posted to the window rather than run inside the call.
 */
#include "uifw/accessible_client.h"

#include "uifw/accessible_tree.h"
#include "uifw/button.h"
#include "uifw/control.h"
#include "uifw/oleacc_library.h"
#include "uifw/option.h"
#include "uifw/window_manager.h"

#include <oleacc.h>

#include <algorithm>
#include <new>
#include <string>
#include <vector>

namespace uifw {

namespace {

// Any unlisted role, and the window itself (None), report ROLE_SYSTEM_CLIENT.
LONG RoleConstant(AccessibleRole role) {
    switch (role) {
    case AccessibleRole::PushButton: return ROLE_SYSTEM_PUSHBUTTON;
    case AccessibleRole::CheckButton: return ROLE_SYSTEM_CHECKBUTTON;
    case AccessibleRole::Link: return ROLE_SYSTEM_LINK;
    case AccessibleRole::StaticText: return ROLE_SYSTEM_STATICTEXT;
    case AccessibleRole::EditableText: return ROLE_SYSTEM_TEXT;
    case AccessibleRole::ProgressBar: return ROLE_SYSTEM_PROGRESSBAR;
    case AccessibleRole::Graphic: return ROLE_SYSTEM_GRAPHIC;
    case AccessibleRole::None: break;
    }
    return ROLE_SYSTEM_CLIENT;
}

// The text, or S_FALSE and no text when it is empty.
HRESULT ReturnText(const std::wstring& text, BSTR* out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (text.empty()) return S_FALSE;
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    // A failed allocation leaves *out null and gives E_OUTOFMEMORY.
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT ReturnNumber(LONG number, VARIANT* out) {
    if (out == nullptr) return E_POINTER;
    // VariantInit only marks the VARIANT empty without freeing it, so the caller's VARIANT is
    // treated as plain output.
    VariantInit(out);
    out->vt = VT_I4;
    out->lVal = number;
    return S_OK;
}

// "Nothing" is VT_EMPTY with S_FALSE. It is used for no focus, no selection and a point outside
// the client area.
HRESULT ReturnNothing(VARIANT* out) {
    if (out == nullptr) return E_POINTER;
    VariantInit(out);
    return S_FALSE;
}

std::wstring WindowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    if (length <= 0) return std::wstring();
    // One extra element for the terminator that GetWindowTextW writes. The text is then cut to the
    // count actually copied, which may be smaller if the text shrank meanwhile, and to 0 on
    // failure.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(window, &text[0], length + 1);
    text.resize(static_cast<std::size_t>(std::max(0, copied)));
    return text;
}

// The words Windows' own controls give their default actions in Chinese.
const wchar_t* DefaultActionName(const CControlUI& control) {
    // Any control with the CheckButton role is taken to be a COptionUI. A checked box offers the
    // first word and an unchecked one the second.
    switch (control.GetAccessibleRole()) {
    case AccessibleRole::CheckButton:
        return static_cast<const COptionUI&>(control).IsChecked() ? L"清除" : L"选中";
    case AccessibleRole::Link: return L"跳转";
    default: return L"按下";
    }
}

class CAccessibleClient final : public IAccessible {
public:
    explicit CAccessibleClient(HWND window) : window_(window) {}
    CAccessibleClient(const CAccessibleClient&) = delete;
    CAccessibleClient& operator=(const CAccessibleClient&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr) return E_POINTER;
        // All three interfaces share one vtable, because IAccessible derives from IDispatch, which
        // derives from IUnknown.
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IAccessible) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override {
        return static_cast<ULONG>(InterlockedIncrement(&references_));
    }
    // Uses the value InterlockedDecrement returns, since the member is gone once the object is
    // deleted.
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    // Clients call the IAccessible methods directly; there is no type library.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (count == nullptr) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*,
                                     EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        if (parent == nullptr) return E_POINTER;
        *parent = nullptr;
        // The parent is the standard OBJID_WINDOW object that the system provides for the window.
        if (Manager() == nullptr) return CO_E_OBJNOTCONNECTED;
        return AccessibleFromWindow(window_, static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                                    reinterpret_cast<void**>(parent));
    }
    // The count is recomputed from the control tree on each call, so it follows changes to the
    // page.
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        if (count == nullptr) return E_POINTER;
        CWindowManagerUI* manager = Manager();
        if (manager == nullptr) return CO_E_OBJNOTCONNECTED;
        *count = static_cast<LONG>(AccessibleControls(manager->GetRoot()).size());
        return S_OK;
    }
    // The children are simple elements, not objects of their own.
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        if (object == nullptr) return E_POINTER;
        *object = nullptr;
        CControlUI* control = nullptr;
        const HRESULT found = Resolve(child, control);
        if (FAILED(found)) return found;
        // For a valid child, S_FALSE with a null object tells the client it is a simple element.
        // CHILDID_SELF gives E_INVALIDARG, because the window is not its own child.
        return control != nullptr ? S_FALSE : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        CControlUI* control = nullptr;
        const HRESULT found = Resolve(child, control);
        if (FAILED(found)) return found;
        // The window itself is named by its title text.
        return ReturnText(control != nullptr ? control->GetAccessibleName() : WindowText(window_),
                          name);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        CControlUI* control = nullptr;
        const HRESULT found = Resolve(child, control);
        if (FAILED(found)) return found;
        // The window itself has no value, so it gets an empty string and S_FALSE.
        return ReturnText(control != nullptr ? control->GetAccessibleValue() : std::wstring(),
                          value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
        // Description, help and shortcut all check the child id and then return no text.
        return NoText(child, text);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        CControlUI* control = nullptr;
        const HRESULT found = Resolve(child, control);
        if (FAILED(found)) return found;
        return ReturnNumber(
            RoleConstant(control != nullptr ? control->GetAccessibleRole() : AccessibleRole::None),
            role);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        CControlUI* control = nullptr;
        const HRESULT found = Resolve(child, control);
        if (FAILED(found)) return found;
        // Resolve has just confirmed the manager, so Manager() is dereferenced directly.
        return ReturnNumber(State(*Manager(), control), state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* text) override {
        return NoText(child, text);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, LONG*) override {
        if (file != nullptr) *file = nullptr;
        // No help topics. The file is cleared when asked for, and DISP_E_MEMBERNOTFOUND marks the
        // property as unsupported.
        return DISP_E_MEMBERNOTFOUND;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* text) override {
        return NoText(child, text);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        CWindowManagerUI* manager = Manager();
        if (manager == nullptr) return CO_E_OBJNOTCONNECTED;
        // While the window lacks focus, nothing inside it is focused, so the answer is VT_EMPTY
        // rather than a child id.
        if (!manager->HasWindowFocus()) return ReturnNothing(focus);
        return ReturnNumber(manager->AccessibleChildId(manager->GetFocus()), focus);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        // There is no selection model, so this is always VT_EMPTY with S_FALSE.
        return ReturnNothing(selection);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        CControlUI* control = nullptr;
        const HRESULT found = Resolve(child, control);
        if (FAILED(found)) return found;
        const bool acts = control != nullptr && control->HasDefaultAction();
        // With no action the string is empty, which ReturnText reports as S_FALSE.
        return ReturnText(acts ? DefaultActionName(*control) : L"", action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        CControlUI* control = nullptr;
        const HRESULT found = Resolve(child, control);
        if (FAILED(found)) return found;
        // The child is checked before the flags, so a bad id still gives E_INVALIDARG. After that,
        // only taking focus is supported.
        if (flags != SELFLAG_TAKEFOCUS) return DISP_E_MEMBERNOTFOUND;
        // The window itself, and controls that are not tab stops, cannot take focus.
        if (control == nullptr || !control->IsTabStop()) return E_INVALIDARG;
        Manager()->SetFocus(control);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override {
        if (left == nullptr || top == nullptr || width == nullptr || height == nullptr)
            return E_POINTER;
        CControlUI* control = nullptr;
        const HRESULT found = Resolve(child, control);
        if (FAILED(found)) return found;
        RECT place = {};
        if (control != nullptr) {
            place = control->GetPos();
        } else {
            GetClientRect(window_, &place);
        }
        // The RECT is read as two POINTs, top-left and bottom-right, and both are moved from the
        // window's client coordinates to screen coordinates.
        MapWindowPoints(window_, nullptr, reinterpret_cast<POINT*>(&place), 2);
        *left = place.left;
        *top = place.top;
        *width = place.right - place.left;
        *height = place.bottom - place.top;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        if (end == nullptr) return E_POINTER;
        VariantInit(end);
        CControlUI* control = nullptr;
        const HRESULT found = Resolve(start, control);
        if (FAILED(found)) return found;
        const LONG count = static_cast<LONG>(AccessibleControls(Manager()->GetRoot()).size());
        // This code treats child ids as 1 to count, so next and previous are the id plus or minus
        // one. With 5 children, NAVDIR_NEXT from child 3 gives 4, and from child 5 it gives 6,
        // which is out of range, so S_FALSE.
        const LONG from = start.lVal;
        LONG to = 0;
        // Only first and last child from the window, and next and previous from a child, are
        // handled. Any other direction leaves the target at 0, which ends in S_FALSE.
        if (control == nullptr && direction == NAVDIR_FIRSTCHILD) {
            to = 1;
        } else if (control == nullptr && direction == NAVDIR_LASTCHILD) {
            to = count;
        } else if (control != nullptr && direction == NAVDIR_NEXT) {
            to = from + 1;
        } else if (control != nullptr && direction == NAVDIR_PREVIOUS) {
            to = from - 1;
        }
        if (to < 1 || to > count) return S_FALSE;
        return ReturnNumber(to, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* hit) override {
        CWindowManagerUI* manager = Manager();
        if (manager == nullptr) return CO_E_OBJNOTCONNECTED;
        POINT point = {x, y};
        // Hit-test points arrive in screen coordinates and are compared in client coordinates.
        ScreenToClient(window_, &point);
        RECT client = {};
        GetClientRect(window_, &client);
        if (!PtInRect(&client, point)) return ReturnNothing(hit);
        // Walks up from the innermost control to the nearest one with a positive id. If none has
        // an id, the hit goes to the window itself.
        for (CControlUI* at = manager->FindControlAt(point); at != nullptr; at = at->GetParent()) {
            const long id = manager->AccessibleChildId(at);
            if (id > 0) return ReturnNumber(id, hit);
        }
        return ReturnNumber(CHILDID_SELF, hit);
    }
    // Posted, as a click arrives: the page's reaction may show a message box
    // or end the window, which must not happen inside the caller's request.
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        CControlUI* control = nullptr;
        const HRESULT found = Resolve(child, control);
        if (FAILED(found)) return found;
        // Only enabled controls with a default action can be triggered; the window itself has
        // none.
        if (control == nullptr || !control->HasDefaultAction() || !control->IsEnabled())
            return DISP_E_MEMBERNOTFOUND;
        // The child id travels in wParam, and a failed post gives E_FAIL.
        return PostMessageW(window_, WM_UI_DEFAULT_ACTION, static_cast<WPARAM>(child.lVal), 0)
                   ? S_OK
                   : E_FAIL;
    }
    // Names and values cannot be set.
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    // Private, so the object is destroyed only through Release.
    ~CAccessibleClient() = default;

    CWindowManagerUI* Manager() const {
        // IsWindow is checked first, so a handle whose window is gone gives null instead of a
        // lookup.
        return IsWindow(window_) ? CWindowManagerUI::FromWindow(window_) : nullptr;
    }

    // CHILDID_SELF gives no control; any other number must name a shown one.
    HRESULT Resolve(const VARIANT& child, CControlUI*& control) const {
        control = nullptr;
        CWindowManagerUI* manager = Manager();
        if (manager == nullptr) return CO_E_OBJNOTCONNECTED;
        // Only VT_I4 ids are accepted; VT_EMPTY or any other type is rejected.
        if (child.vt != VT_I4) return E_INVALIDARG;
        if (child.lVal == CHILDID_SELF) return S_OK;
        control = manager->AccessibleChild(child.lVal);
        return control != nullptr ? S_OK : E_INVALIDARG;
    }

    HRESULT NoText(const VARIANT& child, BSTR* text) const {
        CControlUI* control = nullptr;
        const HRESULT found = Resolve(child, control);
        if (FAILED(found)) return found;
        return ReturnText(std::wstring(), text);
    }

    LONG State(CWindowManagerUI& manager, CControlUI* control) const {
        // The window's visibility applies alike to the window and to each child.
        LONG state = IsWindowVisible(window_) ? 0 : STATE_SYSTEM_INVISIBLE;
        const bool windowFocused = manager.HasWindowFocus();
        if (control == nullptr) {
            // The window itself counts as focused only when it has focus and no control inside it
            // holds focus.
            state |= STATE_SYSTEM_FOCUSABLE;
            if (windowFocused && manager.GetFocus() == nullptr) state |= STATE_SYSTEM_FOCUSED;
            return state;
        }
        if (!control->IsEnabled()) state |= STATE_SYSTEM_UNAVAILABLE;
        if (control->IsTabStop()) state |= STATE_SYSTEM_FOCUSABLE;
        if (windowFocused && manager.GetFocus() == control) state |= STATE_SYSTEM_FOCUSED;
        // Hot and pushed states come only from button controls.
        if (const auto* button = dynamic_cast<const CButtonUI*>(control)) {
            if (button->IsHot()) state |= STATE_SYSTEM_HOTTRACKED;
            if (button->IsPushed()) state |= STATE_SYSTEM_PRESSED;
        }
        switch (control->GetAccessibleRole()) {
        case AccessibleRole::CheckButton:
            // Relies on the same rule as DefaultActionName: a CheckButton is a COptionUI.
            if (static_cast<const COptionUI*>(control)->IsChecked()) state |= STATE_SYSTEM_CHECKED;
            break;
        case AccessibleRole::Link: state |= STATE_SYSTEM_LINKED; break;
        case AccessibleRole::StaticText:
        case AccessibleRole::ProgressBar:
        // Display-only roles are flagged read-only; editable text and buttons are not.
        case AccessibleRole::Graphic: state |= STATE_SYSTEM_READONLY; break;
        default: break;
        }
        return state;
    }

    HWND window_;
    // Starts at 1 for the creator's reference, which AnswerAccessibleClient releases after handing
    // the object over.
    LONG references_ = 1;
};

}  // namespace

LRESULT AnswerAccessibleClient(HWND window, WPARAM flags) {
    // nothrow turns a failed allocation into a 0 answer instead of an exception out of the message
    // handler.
    auto* client = new (std::nothrow) CAccessibleClient(window);
    if (client == nullptr) return 0;
    // LresultFromAccessible takes its own reference for the client, so after the release below the
    // object lives only as long as the client holds it. flags is the WM_GETOBJECT wParam, passed
    // through.
    const LRESULT result = LresultFromAccessible(IID_IAccessible, flags, client);
    client->Release();
    return result;
}

}  // namespace uifw
