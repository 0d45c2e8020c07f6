#pragma once

#include "uifw/native_window.h"
#include "uifw/notice.h"
#include "uifw/notice_router.h"
#include "uifw/shadow_window.h"
#include "uifw/window_interfaces.h"
#include "uifw/window_manager.h"

namespace uifw {

// Base of every page window: builds its controls from a layout when the
// window is created and gives each window message a default handling that
// a page may override. The message slots get `handled` preset to true; a
// slot that leaves it true has its result returned.
class CWindowBaseUI : public CNativeWindow,
                      public CNoticeRouter,
                      public INoticeUI,
                      public IPreMessageFilterUI,
                      public ILayoutBuilderCallback {
public:
    CWindowBaseUI();

    CWindowManagerUI& Manager() { return manager_; }

    void OnNotice(TNoticeUI& notice) override;
    // Enter and Escape go to OnDefaultKey.
    LRESULT FilterMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
    CControlUI* CreateCustomControl(const char* tagName) override;

protected:
    LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnWindowGone(HWND window) override;

public:
    ~CWindowBaseUI() override;

protected:
    virtual void OnLayoutReady();
    // "closebtn", "minbtn", "maxbtn" and "restorebtn" act on the window.
    virtual void OnClick(TNoticeUI& notice);
    virtual const char* LayoutFolder() const;
    virtual const char* LayoutFileName() const = 0;
    // Escape closes with code 1; true when the key was handled.
    virtual bool OnDefaultKey(WPARAM key);
    virtual void EnableShadow(bool enable, COLORREF colour);
    // 1: the process-wide resource source; 2: the zip file LayoutZipName;
    // 3: the layout in the "XML" resource numbered by LayoutFileName;
    // 4: the zip in the "ZIPRES" resource LayoutResourceName.
    virtual int LayoutSourceKind() const;
    virtual const char* LayoutZipName() const;
    virtual const char* LayoutResourceName() const;
    virtual LRESULT OnClose(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    virtual LRESULT OnDestroy(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    virtual LRESULT OnNcActivate(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    virtual LRESULT OnNcCalcSize(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    virtual LRESULT OnNcPaint(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    // The caption rule: inside the caption band, over a control that is no
    // button, the window is dragged.
    virtual LRESULT OnNcHitTest(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    virtual LRESULT OnGetMinMaxInfo(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    virtual LRESULT OnMouseWheel(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    virtual LRESULT OnMouseHover(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    virtual LRESULT OnSize(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    virtual LRESULT OnChar(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    // SC_CLOSE sends WM_CLOSE with code 0.
    virtual LRESULT OnSysCommand(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    // Builds the window's controls; a layout that cannot be read ends the
    // process with the "加载资源文件失败" box and exit code 1.
    virtual LRESULT OnCreate(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    virtual LRESULT OnKeyDown(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    virtual LRESULT OnKillFocus(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    virtual LRESULT OnSetFocus(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    virtual LRESULT OnLButtonDown(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    virtual LRESULT OnLButtonUp(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    virtual LRESULT OnMouseMove(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    virtual LRESULT OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    virtual LONG WindowStyle() const;

private:
    CControlUI* BuildControls();
    bool AttachLayoutPackage();

    CWindowManagerUI manager_;
    CShadowWindow shadow_;
    bool shadowEnabled_ = false;
    COLORREF shadowColour_ = 0;
};

}  // namespace uifw
