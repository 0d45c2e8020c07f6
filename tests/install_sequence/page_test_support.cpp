/*
 * Supplies the fakes and helpers the page tests share. A file-local SeamCalls record collects
 * every message box and shell open the pages ask for. The host keeps its close code instead of
 * ending the process. FakePageSeams starts from the system seams and swaps in only the two
 * recording fakes, so the other seams stay real. Records build up across tests until
 * ClearSeamCalls replaces them with an empty set, which is why each SetUp calls it.
 */
#include "tests/install_sequence/page_test_support.h"

#include <gtest/gtest.h>

#include "actions/file_utils.h"
#include "startup/resource_ids.h"
#include "startup/work_folder.h"
#include "tests/unit/test_support.h"
#include "uifw/resource_source.h"

namespace {

SeamCalls seamCalls;

// Answers IDOK every time, so page code that waits on the user always takes the OK path.
int RecordMessageBox(HWND owner, const char* text, const char* caption, UINT type) {
    seamCalls.messageBoxes.push_back({owner, text, caption, type});
    return IDOK;
}

void RecordShellOpen(const char* target, int showCommand) {
    seamCalls.shellOpens.push_back({target, showCommand});
}

}  // namespace

const SeamCalls& RecordedSeamCalls() { return seamCalls; }

void ClearSeamCalls() { seamCalls = SeamCalls(); }

PageSeams FakePageSeams() {
    PageSeams seams = SystemPageSeams();
    seams.messageBox = &RecordMessageBox;
    seams.shellOpen = &RecordShellOpen;
    return seams;
}

// Looks up the skin ZIP in this executable's resources and attaches it; a failed ASSERT here marks
// the test failed but returns only from this helper.
void AttachSkin() {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const void* data = nullptr;
    std::size_t length = 0;
    ASSERT_TRUE(
        uifw::FindModuleResource(instance, MAKEINTRESOURCEW(IDR_SKIN_ZIP), L"ZIP", data, length));
    uifw::SetResourceInstance(instance);
    ASSERT_TRUE(uifw::AttachSkinPackage(data, length));
}

bool TestHost::CreateHidden() {
    return Create(nullptr, "RIZededev",
                  WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU |
                      WS_MINIMIZEBOX,
                  WS_EX_WINDOWEDGE) != nullptr;
}

// Handles everything queued, then sleeps 10 ms, until the window is destroyed or the timeout runs
// out; GetTickCount64 keeps the elapsed time free of 32-bit wraparound.
int TestHost::WaitForCloseCode(DWORD timeoutMs) {
    const ULONGLONG start = GetTickCount64();
    MSG message;
    while (IsWindow(Handle()) && GetTickCount64() - start < timeoutMs) {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(10);
    }
    return closeCode_;
}

LRESULT TestHost::OnClose(UINT, WPARAM wParam, LPARAM, bool& handled) {
    // wParam carries the page's close code, for example 1 after Close or Open on the finish page.
    closeCode_ = static_cast<int>(wParam);
    handled = false;  // the default destroys the window
    return 0;
}

// The result of CreateDirectoryA is ignored, so a folder that already exists is simply reused.
void CreateWorkFolderFiles() {
    const std::string folder = WorkFolderPath();
    CreateDirectoryA(folder.c_str(), nullptr);
    WriteFileBytes(folder + "\\" + kLibraryFileName, "library");
    WriteFileBytes(folder + "\\" + kIniFileName, "[QUXLAN_INFO]\r\n");
}

bool WorkFolderExists() { return DirectoryExists(WorkFolderPath()); }
