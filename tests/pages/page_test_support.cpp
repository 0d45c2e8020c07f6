/*
 * Fake page seams write every platform request into one shared SeamRecord instead of showing
 * boxes, opening targets or ending the process. TestHost builds the real home page on those fakes.
 * Its constructor resets the record, turns framework fatal exits into test failures, loads the
 * skin from the test executable and creates the window. Helpers then find controls by slot, click
 * them with real mouse messages and pump the queue. A global environment removes the per-user
 * folder at the end of the run if it did not exist before.
 */
#include "tests/pages/page_test_support.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include "app/skin_resource.h"
#include "config/ini_info_manager.h"
#include "config/work_folder.h"
#include "platform/file_utils.h"
#include "platform/shell_folders.h"
#include "tests/support/test_support.h"
#include "uifw/fatal_exit.h"

namespace {

// Records each box and answers with the preset boxAnswer, so a test sets the user's reply before
// the click that raises the box.
int FakeMessageBox(HWND owner, const char* text, const char* caption, UINT type) {
    Seams().boxes.push_back({owner, text, caption, type});
    return Seams().boxAnswer;
}

// Counts each call, so a test can tell a cancelled dialog from one that was never shown.
std::string FakeFolderDialog() {
    ++Seams().dialogCalls;
    return Seams().chosenFolder;
}

void FakeShellOpen(const char* target, int showCommand) {
    Seams().opened.push_back({target, showCommand});
}

void FakeEndProcess(UINT exitCode) { Seams().exitCodes.push_back(exitCode); }

PayloadIntegrity FakeCheckPayload() {
    ++Seams().payloadChecks;
    return Seams().payloadIntegrity;
}

// ADD_FAILURE marks the test failed without stopping it; the handler then returns to the
// framework.
void FailOnFatalExit(const char* text, const char*, UINT) {
    ADD_FAILURE() << "the framework gave up: " << text;
}

constexpr DWORD kHostStyle = 0x96CA0000;

// Every host makes the product's per-user folder; the prefix gets it back
// as it was.
class UserDataFolderRestorer : public testing::Environment {
public:
    void SetUp() override {
        folder_ = SpecialFolderPath(CSIDL_APPDATA) + "\\VERezodadod";
        existed_ = GetFileAttributesA(folder_.c_str()) != INVALID_FILE_ATTRIBUTES;
    }
    // RemoveDirectoryA removes only an empty directory, so a folder the tests left files in stays
    // where it is.
    void TearDown() override {
        if (!existed_) RemoveDirectoryA(folder_.c_str());
    }

private:
    std::string folder_;
    bool existed_ = true;
};

// Registered during static initialisation, before any test runs; the framework takes ownership of
// the environment.
testing::Environment* const userDataFolderRestorer =
    testing::AddGlobalTestEnvironment(new UserDataFolderRestorer);

}  // namespace

SeamRecord& Seams() {
    static SeamRecord record;
    return record;
}

PageSeams FakePageSeams() {
    return PageSeams{&FakeMessageBox, &FakeFolderDialog, &FakeShellOpen, &FakeEndProcess,
                     &FakeCheckPayload};
}

TestHost::TestHost(PayloadIntegrity integrity) : host_(new UI_HomePage(FakePageSeams())) {
    // The reset runs after new UI_HomePage in the initializer list but before Create, so
    // everything recorded while the window is created and first pumped is kept for the test.
    Seams() = SeamRecord();
    Seams().payloadIntegrity = integrity;
    uifw::SetFatalExitHandler(&FailOnFatalExit);
    EXPECT_TRUE(LoadSkinResource(GetModuleHandleW(nullptr)));
    EXPECT_NE(host_->Create(nullptr, "RIZededev", kHostStyle, WS_EX_WINDOWEDGE), nullptr);
    PumpMessages();
}

TestHost::~TestHost() {
    if (!leaked_) delete host_;
    PumpMessages();
}

int TestHost::WaitForExitCode(DWORD timeoutMs) {
    const ULONGLONG start = GetTickCount64();
    while (IsWindow(Window()) && GetTickCount64() - start < timeoutMs) {
        PumpMessages();
        Sleep(10);
    }
    // Polls every 10 ms. The result is the last recorded code: after codes 0 and 1 it is 1, and it
    // is -1 when the process was never ended.
    return Seams().exitCodes.empty() ? -1 : static_cast<int>(Seams().exitCodes.back());
}

int TestHost::CurrentTab() {
    auto* tab =
        dynamic_cast<uifw::CTabLayoutUI*>(host_->Manager().FindControlByName("tab_control"));
    return tab != nullptr ? tab->GetCurSel() : -1;
}

std::string TestHost::TopBackground() {
    uifw::CControlUI* top = host_->Manager().FindControlByName("topControl");
    return top != nullptr ? top->GetBkImage() : std::string("(none)");
}

uifw::CControlUI* TestHost::Welcome(const char* name) { return InSlot("topControl", name); }

uifw::CControlUI* TestHost::InSlot(const char* slot, const char* name) {
    // The host's slot comes first: the moved page names its own copy alike.
    uifw::CControlUI* container = host_->Manager().FindControlByName(slot);
    uifw::CControlUI* found = container != nullptr ? container->FindControlByName(name) : nullptr;
    // The failed expectation does not stop the test; the null result reaches Click, which ignores
    // it.
    EXPECT_NE(found, nullptr) << name << " in " << slot;
    return found;
}

int TestHost::SlotCount(const char* slot) {
    auto* container = dynamic_cast<uifw::CContainerUI*>(host_->Manager().FindControlByName(slot));
    return container != nullptr ? container->GetCount() : -1;
}

void TestHost::Click(uifw::CControlUI* control) {
    if (control == nullptr) return;
    const RECT& place = control->GetPos();
    // Uses the centre of the control's laid-out rectangle, with x in the low word and y in the
    // high word. A control spanning 215,288 to 395,334 is clicked at 305,311.
    const LPARAM at = MAKELPARAM((place.left + place.right) / 2, (place.top + place.bottom) / 2);
    const HWND window = Window();
    SendMessageW(window, WM_MOUSEMOVE, 0, at);
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    // SendMessageW is synchronous, so if handling the press destroyed the window, no release is
    // sent.
    if (IsWindow(window)) SendMessageW(window, WM_LBUTTONUP, 0, at);
    PumpMessages();
}

bool TestHost::IsChecked(uifw::CControlUI* control) {
    auto* box = dynamic_cast<uifw::COptionUI*>(control);
    EXPECT_NE(box, nullptr);
    return box != nullptr && box->IsChecked();
}

void PumpMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        // The framework's own translation gets the first look; a message it consumes skips the
        // standard translate and dispatch.
        if (uifw::CWindowManagerUI::TranslateMessage(&message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void SetMinimumInstallSpace(const std::string& gigabytes) {
    CIniInfoManager& store = CIniInfoManager::Instance();
    // Clearing first leaves this as the only entry in the store.
    store.ClearEntries();
    store.AddEntry("MIN_INSTALL_SPACE", "size_GB", gigabytes);
}

void CreateWorkFolderFiles() {
    const std::string folder = WorkFolderPath();
    CreateDirectoryA(folder.c_str(), nullptr);
    WriteFileBytes(folder + "\\" + kLibraryFileName, "library");
    WriteFileBytes(folder + "\\" + kIniFileName, "[QUXLAN_INFO]\r\n");
}

bool WorkFolderExists() { return DirectoryExists(WorkFolderPath()); }
