#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "pages/ui_home_page.h"

// What the pages asked of the user and the shell, answered by the fakes.
struct SeamCalls {
    struct MessageBoxCall {
        HWND owner;
        std::string text;
        std::string caption;
        UINT type;
    };
    struct ShellOpenCall {
        std::string target;
        int showCommand;
    };
    std::vector<MessageBoxCall> messageBoxes;
    std::vector<ShellOpenCall> shellOpens;
};

// The calls since the last ClearSeamCalls.
const SeamCalls& RecordedSeamCalls();
void ClearSeamCalls();
// Message box answering OK and shell open doing nothing, both recorded.
PageSeams FakePageSeams();

// The installer's skin from this program's resources, for the page layouts.
void AttachSkin();

// A page host whose window lives in the test: closing it records the code
// and destroys the window instead of ending the process.
class TestHost : public UI_HomePage {
public:
    TestHost() : UI_HomePage(FakePageSeams()) {}
    bool CreateHidden();
    // Handles the posted messages until the window is gone or `timeoutMs`
    // passed; the code it was closed with, or -1 when it was not closed.
    int WaitForCloseCode(DWORD timeoutMs = 2000);

protected:
    LRESULT OnClose(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

private:
    int closeCode_ = -1;
};

// Creates a page window hidden, as the host creates its pages.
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

// Work files as the host's creation leaves them.
void CreateWorkFolderFiles();
bool WorkFolderExists();
