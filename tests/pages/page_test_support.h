#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "pages/ui_home_page.h"
#include "uifw/uifw.h"

// What the pages asked of the platform through their seams, and what the
// fakes answer.
struct SeamRecord {
    struct Box {
        HWND owner;
        std::string text;
        std::string caption;
        UINT type;
    };
    struct Opened {
        std::string target;
        int showCommand;
    };
    std::vector<Box> boxes;
    int boxAnswer = IDOK;
    // The folder the fake dialog gives; empty is a cancel.
    std::string chosenFolder;
    int dialogCalls = 0;
    std::vector<Opened> opened;
    // The codes the process would have ended with.
    std::vector<UINT> exitCodes;
    // What the fake check of the installer's own file answers, and how
    // often it was asked.
    PayloadIntegrity payloadIntegrity = PayloadIntegrity::Intact;
    int payloadChecks = 0;
};

// The one record the fake seams write to; cleared by every TestHost.
SeamRecord& Seams();
PageSeams FakePageSeams();

// The real page host, built from the installer's own skin and resources
// with the fake seams, as start-up creates it. Closing it destroys its
// window and records the exit code; the object itself goes with the
// TestHost.
class TestHost {
public:
    // `integrity` is what the check of the installer's file finds; it runs
    // as soon as the host has painted.
    explicit TestHost(PayloadIntegrity integrity = PayloadIntegrity::Intact);
    ~TestHost();
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;

    UI_HomePage& Host() { return *host_; }
    HWND Window() const { return host_->Handle(); }
    // Keeps the host alive for good: a started installation's worker may
    // still read it, as it would in a process that ends by terminating.
    void Leak() { leaked_ = true; }
    // Handles posted messages until the window is gone or `timeoutMs` has
    // passed; the exit code it was closed with, or -1 when it was not.
    int WaitForExitCode(DWORD timeoutMs = 2000);

    int CurrentTab();
    std::string TopBackground();
    // A control of the welcome page, or of the page moved into a slot.
    uifw::CControlUI* Welcome(const char* name);
    uifw::CControlUI* InSlot(const char* slot, const char* name);
    uifw::CControlUI* Custom(const char* name) { return InSlot("Container_custom_install", name); }
    int SlotCount(const char* slot);

    // A left click in the middle of the control, as the mouse gives it.
    void Click(uifw::CControlUI* control);
    void ClickWelcome(const char* name) { Click(Welcome(name)); }
    void ClickCustom(const char* name) { Click(Custom(name)); }
    bool IsChecked(uifw::CControlUI* control);

private:
    UI_HomePage* host_;
    bool leaked_ = false;
};

// Creates a page window hidden under the host, as the host creates its
// pages, but leaves the page's controls in the page's own window.
template <class Page>
bool CreatePageHidden(Page& page, UI_HomePage& host, const char* className) {
    page.SetHost(&host);
    if (page.Create(host.Handle(), className, WS_POPUP | WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                    WS_EX_WINDOWEDGE) == nullptr) {
        return false;
    }
    page.Show(false, true);
    return true;
}

// Runs this thread's pending messages the way the modal loop does.
void PumpMessages();

// Replaces the configuration store with one minimum-space entry.
void SetMinimumInstallSpace(const std::string& gigabytes);

// Work files as the host's creation leaves them.
void CreateWorkFolderFiles();
bool WorkFolderExists();
