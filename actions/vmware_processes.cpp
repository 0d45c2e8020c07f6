/*
 * Ends running VMware processes by executable name, checking that each runs before killing it.
 */
#include "actions/vmware_processes.h"

#include <windows.h>

#include <initializer_list>

#include "platform/process_utils.h"

namespace {

constexpr DWORD kSettleMs = 200;

void StopRunning(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (IsProcessRunning(name)) KillProcessesByName(name);
    }
    // The pause comes once, after all names, whether or not any process was running.
    Sleep(kSettleMs);
}

}  // namespace

void KillVMwareProcesses() { StopRunning({"vmware-vmx.exe", "vmware.exe", "vmplayer.exe"}); }

void StopVMwareWorkstation() { StopRunning({"vmware-vmx.exe", "vmware.exe"}); }
