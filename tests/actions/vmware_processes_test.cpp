/*
 * Checks which running programs each VMware stop routine ends. Three copies of one executable run
 * under the names vmware-vmx.exe, vmware.exe and vmplayer.exe. KillVMwareProcesses must end all
 * three, while StopVMwareWorkstation must end the first two and leave vmplayer.exe running.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "actions/vmware_processes.h"
#include "platform/hidden_process.h"
#include "tests/actions/vmware_fixtures.h"
#include "tests/stand_ins/stand_in_programs.h"
#include "tests/support/test_support.h"

namespace {

constexpr DWORD kEndWaitMs = 5000;

// A copy of the product stand-in running under another program's name;
// ended when the object goes away.
class RunningCopy {
public:
    RunningCopy(const std::string& folder, const std::string& exeName) {
        // The copy is placed and started under exeName, so a routine that picks processes by
        // program name sees it under that name.
        const std::string path = folder + "\\" + exeName;
        if (!CopyStandIn("VERezodadod.exe", path) ||
            !StartHiddenProcess(QuotedProgramPath(path), started_)) {
            throw std::runtime_error("cannot start " + path);
        }
    }
    // The TempFolder is declared before the copies and destroyed after them. Ending and awaiting
    // the process here lets its folder be deleted, since the file of a running program cannot be.
    ~RunningCopy() {
        TerminateProcess(started_.process.Get(), 0);
        WaitForSingleObject(started_.process.Get(), kEndWaitMs);
    }
    RunningCopy(const RunningCopy&) = delete;
    RunningCopy& operator=(const RunningCopy&) = delete;

    bool EndsWithin(DWORD milliseconds) const {
        return WaitForSingleObject(started_.process.Get(), milliseconds) == WAIT_OBJECT_0;
    }

private:
    StartedProcess started_;
};

TEST(VMwareProcesses, StopTheirOwnListOfPrograms) {
    struct Case {
        const char* description;
        std::function<void()> stop;
        bool playerStops;
    };
    const Case cases[] = {
        {"before the install", KillVMwareProcesses, true},
        {"before the VMware setup", StopVMwareWorkstation, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        TempFolder folder;
        ScopedEnvironmentVariable log("QX_CALL_LOG", folder.File("calls.log"));
        ScopedEnvironmentVariable lifetime("QX_PRODUCT_LIFETIME_MS", "60000");
        RunningCopy machine(folder.Path(), "vmware-vmx.exe");
        RunningCopy workstation(folder.Path(), "vmware.exe");
        RunningCopy player(folder.Path(), "vmplayer.exe");

        c.stop();

        EXPECT_TRUE(machine.EndsWithin(kEndWaitMs));
        EXPECT_TRUE(workstation.EndsWithin(kEndWaitMs));
        // A zero wait only tests whether vmplayer.exe has already ended, so the case that must
        // keep it running costs no time.
        EXPECT_EQ(player.EndsWithin(c.playerStops ? kEndWaitMs : 0), c.playerStops);
    }
}

}  // namespace
