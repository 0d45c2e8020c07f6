#pragma once

#include <initializer_list>

#include "uifw/control.h"
#include "uifw/notice.h"
#include "uifw/window_manager.h"

// A control of the window's layout by name, as the type the page uses it
// as; nullptr when it is missing or of another kind.
template <class T>
T* FindControl(uifw::CWindowManagerUI& manager, const char* name) {
    return dynamic_cast<T*>(manager.FindControlByName(name));
}

// Binds the page's click handler to each control that was found.
template <class Page>
void BindClickHandler(Page* page, bool (Page::*handler)(uifw::TNoticeUI&),
                      std::initializer_list<uifw::CControlUI*> controls) {
    const uifw::CNoticeDelegate<Page, Page> delegate(page, handler);
    for (uifw::CControlUI* control : controls) {
        if (control != nullptr) control->OnNotify += delegate;
    }
}
