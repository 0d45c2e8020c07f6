/*
 * Tests the startup gate RunStartupChecks, first with FakeProbes that record every probe call and
 * message in one ordered list, then with the real SystemStartupProbes. The recorded calls pin the
 * order of checks: developer-edition key, skin loading, administrator, compatibility mark, running
 * product, mutex, administrator again. Each refusal test sets one fake answer and checks where the
 * sequence stops, which single message comes out and which exit code is reported silently. The
 * real-system tests plant an uninstall key and a sleeper process to provoke the same refusals, and
 * share one test because the created mutex lasts for the process.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "app/startup_checks.h"
#include "app/system_startup_probes.h"
#include "pages/exit_codes.h"
#include "tests/platform/registry_fixture.h"
#include "tests/platform/sleeper_process.h"
#include "tests/support/test_support.h"

namespace {

// One recorded ShowMessage call; the == and << below let gtest compare vectors of them and print a
// mismatch.
struct Message {
    std::string text;
    std::string caption;
    unsigned int type;
};

bool operator==(const Message& left, const Message& right) {
    return left.text == right.text && left.caption == right.caption && left.type == right.type;
}

std::ostream& operator<<(std::ostream& out, const Message& message) {
    return out << '"' << message.text << "\" / \"" << message.caption << "\" / " << message.type;
}

// The tests compare these texts byte for byte with what RunStartupChecks passes, so both must be
// encoded alike.
const std::string kCaption = "Quxlan苹果桌面版 安装";
const Message kM1{"请先卸载Quxlan苹果开发版,再进行安装!", kCaption, 0x30};
const Message kM2{"加载资源失败!", "错误", 0x10};
const Message kM3{"检测到Quxlan苹果桌面版正在运行,请退出后再进行安装!", kCaption, 0x30};
const Message kM4{"Quxlan苹果桌面版安装程序已经运行!", kCaption, 0};
const Message kM5{"检测到系统用户不具有管理员权限，请切换管理员账户后再进行安装!", kCaption, 0x30};

// Answers as configured and records every question in order.
class FakeProbes : public StartupProbes {
public:
    // The defaults describe a run that passes every check: no developer edition, an administrator,
    // no running product and a newly created mutex.
    bool developerInstalled = false;
    bool administrator = true;
    bool productRunning = false;
    MutexResult mutex = MutexResult::Created;

    std::vector<std::string> calls;
    std::vector<Message> messages;

    bool IsProductInstalled(const std::string& keyName) override {
        calls.push_back("installed " + keyName);
        return developerInstalled;
    }
    bool IsUserAdministrator() override {
        calls.push_back("administrator");
        return administrator;
    }
    // Always reports success, so only its place in calls is tested.
    bool MarkCompatibilityPersisted() override {
        calls.push_back("compatibility");
        return true;
    }
    bool IsProductRunning() override {
        calls.push_back("running");
        return productRunning;
    }
    MutexResult CreateInstanceMutex() override {
        calls.push_back("mutex");
        return mutex;
    }
    void ShowMessage(const char* text, const char* caption, unsigned int type) override {
        calls.push_back("message");
        messages.push_back({text, caption, type});
    }
};

class Refusals : public ::testing::Test {
protected:
    StartupDecision Run(bool skinLoads = true) {
        // The skin loader logs into the same calls list, so its position among the probes is
        // checked too; skinLoads false produces kM2.
        return RunStartupChecks(probes, [this, skinLoads] {
            probes.calls.push_back("skin");
            return skinLoads;
        });
    }
    // A refusal means goOn false, exitCode 0, and the reason given only as silentExitCode.
    void ExpectExit(const StartupDecision& decision, int silentExitCode) {
        EXPECT_FALSE(decision.goOn);
        EXPECT_EQ(decision.exitCode, 0);
        EXPECT_EQ(decision.silentExitCode, silentExitCode);
    }

    FakeProbes probes;
};

using Calls = std::vector<std::string>;
using Messages = std::vector<Message>;

TEST_F(Refusals, ElevatedSingleRunGoesOnInOrder) {
    const StartupDecision decision = Run();
    EXPECT_TRUE(decision.goOn);
    // The administrator probe appears twice: before the compatibility mark, which it gates, and
    // again after the mutex.
    EXPECT_EQ(probes.calls, (Calls{"installed QXDeveloper", "skin", "administrator",
                                   "compatibility", "running", "mutex", "administrator"}));
    EXPECT_TRUE(probes.messages.empty());
}

TEST_F(Refusals, DeveloperEditionStopsBeforeAnythingElse) {
    probes.developerInstalled = true;
    ExpectExit(Run(), kExitDeveloperEdition);
    EXPECT_EQ(probes.calls, (Calls{"installed QXDeveloper", "message"}));
    EXPECT_EQ(probes.messages, Messages{kM1});
}

TEST_F(Refusals, SkinFailureIsReportedAndStartUpGoesOn) {
    EXPECT_TRUE(Run(false).goOn);
    EXPECT_EQ(probes.messages, Messages{kM2});
    // Index 2 is right after "installed QXDeveloper" and "skin", so the failure message comes
    // before the administrator check.
    EXPECT_EQ(probes.calls[2], "message");
}

TEST_F(Refusals, RunningProductStopsBeforeTheMutex) {
    probes.productRunning = true;
    ExpectExit(Run(), kExitProductRunning);
    EXPECT_EQ(probes.messages, Messages{kM3});
    EXPECT_EQ(probes.calls.back(), "message");
    // The mutex is never asked for once a running product is found.
    EXPECT_EQ(std::count(probes.calls.begin(), probes.calls.end(), "mutex"), 0);
}

TEST_F(Refusals, ElevatedSecondInstanceSaysSo) {
    probes.mutex = StartupProbes::MutexResult::AlreadyExisted;
    ExpectExit(Run(), kExitInstallerRunning);
    EXPECT_EQ(probes.messages, Messages{kM4});
}

TEST_F(Refusals, SecondInstanceWithoutRightsEndsSilently) {
    probes.mutex = StartupProbes::MutexResult::AlreadyExisted;
    probes.administrator = false;
    ExpectExit(Run(), kExitInstallerRunning);
    // A second instance without rights shows nothing, not even kM4.
    EXPECT_TRUE(probes.messages.empty());
}

TEST_F(Refusals, WithoutRightsShowsM5AfterTheMutexAndSkipsTheCompatibilityValue) {
    probes.administrator = false;
    ExpectExit(Run(), kExitNotAdministrator);
    EXPECT_EQ(probes.messages, Messages{kM5});
    // Without rights the compatibility mark is skipped, and kM5 comes only after the mutex and the
    // second administrator check.
    EXPECT_EQ(probes.calls, (Calls{"installed QXDeveloper", "skin", "administrator", "running",
                                   "mutex", "administrator", "message"}));
}

TEST_F(Refusals, MutexThatCannotBeCreatedDoesNotStopTheRun) {
    probes.mutex = StartupProbes::MutexResult::Failed;
    // A Failed mutex counts as no other instance.
    EXPECT_TRUE(Run().goOn);
    EXPECT_TRUE(probes.messages.empty());
}

// The real probes, with message boxes recorded instead of shown.
class RecordingSystemProbes : public SystemStartupProbes {
public:
    void ShowMessage(const char* text, const char* caption, unsigned int type) override {
        messages.push_back({text, caption, type});
    }
    std::vector<Message> messages;
};

StartupDecision RunOnTheSystem(RecordingSystemProbes& probes) {
    // The skin always loads here, so only the system probes decide.
    return RunStartupChecks(probes, [] { return true; });
}

TEST(SystemProbes, AnswerForTheRealSystem) {
    SystemStartupProbes probes;
    EXPECT_TRUE(probes.IsUserAdministrator()) << "Wine's user is an administrator";
    // These answers hold only where the user is an administrator and no product is running.
    EXPECT_FALSE(probes.IsProductRunning());
    EXPECT_FALSE(probes.IsProductInstalled("QXTest-absent-key"));
}

// One test, because the single-instance mutex stays for the rest of the
// process once the checks have created it.
TEST(SystemProbes, RefusalOrderOnTheRealSystem) {
    TempFolder folder;
    const std::string icon = folder.File("QXDeveloper.exe");
    // A two-byte file only, so that DisplayIcon names a file that exists.
    WriteFileBytes(icon, "MZ");
    {
        ScopedUninstallKey developer("QXDeveloper");
        developer.SetText("DisplayIcon", icon);
        RecordingSystemProbes probes;
        // With the key present and its icon file existing, the developer edition is detected and
        // kM1 follows.
        const StartupDecision decision = RunOnTheSystem(probes);
        EXPECT_FALSE(decision.goOn);
        EXPECT_EQ(probes.messages, Messages{kM1}) << "developer edition with its icon";

        // Pointing DisplayIcon at a missing file turns the developer-edition check off, so the
        // sleeper process is what stops this run with kM3.
        developer.SetText("DisplayIcon", folder.File("gone.exe"));
        SleeperProcess product(folder.Path(), "verEZODADOD.exe");
        RecordingSystemProbes again;
        EXPECT_FALSE(RunOnTheSystem(again).goOn);
        EXPECT_EQ(again.messages, Messages{kM3}) << "icon gone, product running in other case";
    }

    // The key and the sleeper are gone after their scope, so nothing refuses and this run creates
    // the mutex.
    RecordingSystemProbes first;
    EXPECT_TRUE(RunOnTheSystem(first).goOn) << "nothing in the way";
    EXPECT_TRUE(first.messages.empty());

    RecordingSystemProbes second;
    // The mutex from the first run is still held in this process, so this run is refused as a
    // second instance.
    EXPECT_FALSE(RunOnTheSystem(second).goOn);
    EXPECT_EQ(second.messages, Messages{kM4}) << "the mutex is held now";

    // Where the compatibility key exists, the elevated runs marked this program.
    char ownPath[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, ownPath, MAX_PATH);
    // The value is named by this test program's own path under HKCU and is removed so that later
    // runs start without it.
    RegDeleteKeyValueA(HKEY_CURRENT_USER,
                       "Software\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\"
                       "Compatibility Assistant\\Persisted",
                       ownPath);
}

}  // namespace
