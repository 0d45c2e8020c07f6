#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace uifw {

class CControlUI;

// One notification: what happened ("click", "selectchanged", ...) to which
// control, when, where the mouse was, and two message parameters.
struct TNoticeUI {
    std::string type;
    std::string virtualWindowName;
    CControlUI* sender = nullptr;
    DWORD timestamp = 0;
    POINT mouse = {0, 0};
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// Receives every notification of a window's controls.
class INoticeUI {
public:
    virtual void OnNotice(TNoticeUI& notice) = 0;

protected:
    ~INoticeUI() = default;
};

// A bound handler: one object and one of its member functions.
class CNoticeDelegateBase {
public:
    virtual ~CNoticeDelegateBase() = default;
    virtual std::unique_ptr<CNoticeDelegateBase> Copy() const = 0;
    // The handler's flag: false stops the handlers after it.
    virtual bool Invoke(TNoticeUI& notice) = 0;
};

template <class T, class U>
class CNoticeDelegate : public CNoticeDelegateBase {
public:
    using Handler = bool (U::*)(TNoticeUI& notice);

    CNoticeDelegate(T* object, Handler handler) : object_(object), handler_(handler) {}

    std::unique_ptr<CNoticeDelegateBase> Copy() const override {
        return std::make_unique<CNoticeDelegate>(*this);
    }
    bool Invoke(TNoticeUI& notice) override { return (object_->*handler_)(notice); }

private:
    T* object_;
    Handler handler_;
};

// A control's handler list. Adding keeps a copy of the delegate.
class CNoticeEventSource {
public:
    CNoticeEventSource() = default;
    CNoticeEventSource(const CNoticeEventSource&) = delete;
    CNoticeEventSource& operator=(const CNoticeEventSource&) = delete;

    void Add(const CNoticeDelegateBase& handler) { handlers_.push_back(handler.Copy()); }
    CNoticeEventSource& operator+=(const CNoticeDelegateBase& handler) {
        Add(handler);
        return *this;
    }
    // Calls the handlers in the order they were added, stopping after one
    // that returns false.
    void Deliver(TNoticeUI& notice) {
        for (const auto& handler : handlers_) {
            if (!handler->Invoke(notice)) return;
        }
    }

private:
    std::vector<std::unique_ptr<CNoticeDelegateBase>> handlers_;
};

}  // namespace uifw
