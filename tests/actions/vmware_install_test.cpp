/*
 * Runs StartVMwareInstall for a fresh install, a failing setup and a reinstall over the same
 * version. Each case isolates the VMware registry keys, the log folder and the target folder,
 * copies the packaged setup into a temporary product folder, and points the call log and PATH at
 * files of its own. It then checks several things: that the timer callback ran once before the
 * worker wrote its batch file, that a zeroed finished message reached a message-only window, which
 * programs started and in what order, what the log check and registry show, and that
 * RemoveVMwareLeftovers empties the product folder.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "actions/install_messages.h"
#include "actions/vmware_commands.h"
#include "actions/vmware_install.h"
#include "actions/vmware_leftovers.h"
#include "actions/vmware_logs.h"
#include "actions/vmware_registry.h"
#include "platform/file_utils.h"
#include "tests/actions/vmware_fixtures.h"
#include "tests/platform/registry_fixture.h"
#include "tests/stand_ins/call_log_reader.h"
#include "tests/stand_ins/stand_in_programs.h"
#include "tests/support/test_support.h"

namespace {

constexpr DWORD kSetupWaitMs = 60000;
constexpr char kProductCode[] = "{0B1A2C3D-4E5F-4061-8273-94A5B6C7D8E9}";

std::string EnvironmentText(const char* name) {
    // The buffer holds the largest value an environment variable can have. A missing variable
    // leaves it zeroed, which gives an empty string.
    char value[32767] = {};
    GetEnvironmentVariableA(name, value, sizeof value);
    return value;
}

// Each start in the call log as program TAB command line.
std::vector<std::string> CallsOf(const std::string& callLog) {
    std::vector<std::string> calls;
    for (const StandInCall& call : ReadCallLog(callLog)) {
        // The TAB-joined form lets the whole ordered list be compared with the expected calls at
        // once.
        calls.push_back(call.program + "\t" + call.commandLine);
    }
    return calls;
}

// A message-only window standing in for the installing page.
class MessageWindow {
public:
    // A STATIC window parented to HWND_MESSAGE needs no class registration and is never shown, yet
    // it receives posted messages. window_ stays null if creation fails, which the test asserts.
    MessageWindow()
        : window_(CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                                  nullptr)) {}
    ~MessageWindow() {
        if (window_ != nullptr) DestroyWindow(window_);
    }
    MessageWindow(const MessageWindow&) = delete;
    MessageWindow& operator=(const MessageWindow&) = delete;

    HWND Get() const { return window_; }

    // Pumps this thread's messages until `message` arrives for the window;
    // false after `timeoutMs` without it.
    bool WaitForPosted(UINT message, WPARAM& wParam, LPARAM& lParam, DWORD timeoutMs) const {
        // For example, timeoutMs 60000 at tick 1000 gives a deadline of 61000; from tick 61000 on,
        // the wait gives up.
        const ULONGLONG deadline = GetTickCount64() + timeoutMs;
        for (;;) {
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                // The awaited message is taken without being dispatched. Any other message of the
                // thread is dispatched, so other windows keep working.
                if (msg.hwnd == window_ && msg.message == message) {
                    wParam = msg.wParam;
                    lParam = msg.lParam;
                    return true;
                }
                DispatchMessageA(&msg);
            }
            const ULONGLONG now = GetTickCount64();
            if (now >= deadline) return false;
            // With no handles, this sleeps until new input arrives for the thread or the remaining
            // time runs out, so the loop does not spin.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(deadline - now),
                                      QS_ALLINPUT);
        }
    }

private:
    HWND window_;
};

// The install folder of a product with the packaged VMware setup at its top.
struct ProductWithVMwareSetup {
    // root is declared before installDir, so it is already built when its File call names the
    // product folder. The space in that name is what QuoteSpacedPathParts has to handle below.
    ProductWithVMwareSetup() : installDir(root.File("Product Folder")) {
        if (!CreateDirectoryA(installDir.c_str(), nullptr)) throw std::runtime_error(installDir);
        if (!CopyStandIn("VMware14.exe", installDir + "\\VMware14.exe"))
            throw std::runtime_error("cannot copy the VMware setup stand-in");
    }
    TempFolder root;
    std::string installDir;
};

struct RunCase {
    const char* description;
    bool failSetup;
    const char* installedVersion;  // nullptr: no VMware installed
};

TEST(StartVMwareInstall, RunsTheSetupThroughBatchFilesAndPostsFinished) {
    const RunCase cases[] = {
        {"fresh install", false, nullptr},
        {"failing setup", true, nullptr},
        {"reinstall over the same version", false, "14.1.2.7232"},
    };
    // Every guard is built inside the loop, so each case starts from restored keys, folders and
    // environment and puts them back before the next case.
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.description);
        ScopedVMwareRegistry registry;
        ScopedVMwareLogFolder logs;
        ScopedNewFolder setupTarget("C:\\Program Files (x86)\\VMware");
        ProductWithVMwareSetup product;
        const std::string callLog = product.root.File("calls.log");
        ScopedEnvironmentVariable logVariable("QX_CALL_LOG", callLog);
        ScopedEnvironmentVariable fail("QX_VMWARE_FAIL", c.failSetup ? "1" : "0");
        // msiexec is found on the path: a stand-in put first there records
        // the uninstall instead of Wine's own, which takes seconds to fail.
        const std::string tools = product.root.File("tools");
        ASSERT_TRUE(CreateDirectoryA(tools.c_str(), nullptr));
        ASSERT_TRUE(CopyStandIn("HttpInstallSubmit.exe", tools + "\\msiexec.exe"));
        // Prepending puts tools ahead of every system folder, so msiexec.exe resolves to the copy
        // placed there.
        ScopedEnvironmentVariable path("PATH", tools + ";" + EnvironmentText("PATH"));
        if (c.installedVersion != nullptr) {
            // Seeding both values makes the step uninstall the product with this code before it
            // runs the setup.
            SetRegistryText64(kVMwareProductKey, "ProductVersion", c.installedVersion);
            SetRegistryText64(kVMwareProductKey, "ProductCode", kProductCode);
        }
        // An earlier failure, which the step clears before it starts.
        logs.Create();
        WriteFileBytes(logs.Path() + "\\VMware-Failed-Install.log", "old");

        MessageWindow page;
        ASSERT_NE(page.Get(), nullptr);
        int timerStarts = 0;
        bool workerStartedEarly = false;
        // The callback records whether SetupVmware.bat exists yet. It must run exactly once, and
        // before the worker writes that file.
        ASSERT_TRUE(StartVMwareInstall(product.installDir, "", "14.1.2", page.Get(), [&] {
            ++timerStarts;
            workerStartedEarly = FileExists(product.installDir + "\\SetupVmware.bat");
        }));
        EXPECT_EQ(timerStarts, 1);
        EXPECT_FALSE(workerStartedEarly);

        // Both start at 1, so the expected zeros can only come from the posted message.
        WPARAM wParam = 1;
        LPARAM lParam = 1;
        ASSERT_TRUE(page.WaitForPosted(WM_INSTALL_FINISHED, wParam, lParam, kSetupWaitMs));
        EXPECT_EQ(wParam, 0u);
        EXPECT_EQ(lParam, 0);

        const std::string setupCommand =
            VMwareDefaultSetupCommand(QuoteSpacedPathParts(product.installDir));
        EXPECT_EQ(ReadFileBytes(product.installDir + "\\SetupVmware.bat"),
                  setupCommand + "\r\nexit\r\n");
        // Order matters: the uninstall, when there is one, is expected ahead of the setup in the
        // call log.
        std::vector<std::string> expectedCalls;
        if (c.installedVersion != nullptr) {
            const std::string uninstallCommand = VMwareUninstallCommand(kProductCode);
            EXPECT_EQ(ReadFileBytes(product.installDir + "\\RemoveVmware.bat"),
                      uninstallCommand + "\r\nexit\r\n");
            expectedCalls.push_back("msiexec.exe\t" + uninstallCommand);
        } else {
            EXPECT_FALSE(FileExists(product.installDir + "\\RemoveVmware.bat"));
        }
        expectedCalls.push_back("VMware14.exe\t" + setupCommand);
        EXPECT_EQ(CallsOf(callLog), expectedCalls);

        // The step cleared the old failure log before it started, so this result reflects only
        // this run's setup.
        EXPECT_EQ(CheckVMwareInstallLog(), !c.failSetup);
        EXPECT_EQ(RegistryKeyExists(HKEY_LOCAL_MACHINE, kVMwareAppPathsKey, KEY_WOW64_64KEY),
                  !c.failSetup);
        if (!c.failSetup) {
            EXPECT_EQ(ReadRegistryValue(HKEY_LOCAL_MACHINE, kVMwareAppPathsKey, "Path",
                                        KEY_WOW64_64KEY),
                      TextValue(kVMwareDefaultFolder));
            EXPECT_EQ(ReadRegistryValue(HKEY_LOCAL_MACHINE, kVMwareProductKey, "ProductVersion",
                                        KEY_WOW64_64KEY),
                      TextValue("14.1.2.7232"));
        }

        // This runs after the finished message, when the worker no longer uses the batch files or
        // the setup copy.
        RemoveVMwareLeftovers(product.installDir);
        EXPECT_FALSE(FileExists(product.installDir + "\\SetupVmware.bat"));
        EXPECT_FALSE(FileExists(product.installDir + "\\RemoveVmware.bat"));
        EXPECT_FALSE(FileExists(product.installDir + "\\VMware14.exe"));
    }
}

}  // namespace
