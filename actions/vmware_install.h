#pragma once

#include <windows.h>

#include <functional>
#include <string>

// Everything the VMware worker reads, copied so that it shares nothing.
struct VMwareInstallRequest {
    std::string installDir;
    std::string quotedInstallDir;  // installDir after QuoteSpacedPathParts
    std::string vmwareTargetDir;   // empty, or the folder of an installed version 12
    bool uninstallFirst = false;
    std::string productCode;  // of the installed VMware Workstation, when uninstallFirst
};

// The request for installDir: uninstall first when the installed VMware
// Workstation is at least packageVMwareVersion, with its product code.
VMwareInstallRequest BuildVMwareInstallRequest(const std::string& installDir,
                                               const std::string& vmwareTargetDir,
                                               const std::string& packageVMwareVersion);

// The command lines the worker runs in order; no uninstall when
// uninstallCommand is empty.
struct VMwareInstallPlan {
    std::string uninstallCommand;
    std::string setupCommand;
};

// Into vmwareTargetDir, without uninstalling, when it names a folder other
// than the default one; otherwise into the default folder, after
// uninstalling the installed version when the request says so and its
// product code is known.
VMwareInstallPlan PlanVMwareInstall(const VMwareInstallRequest& request);

// Stops a running VMware Workstation, clears VMware's logs, builds the
// request, calls startStatusTimer (the page's status animation) and starts
// the detached worker, which posts WM_INSTALL_FINISHED to installingPage when
// done. False when the worker cannot be started; nothing is posted then.
bool StartVMwareInstall(const std::string& installDir, const std::string& vmwareTargetDir,
                        const std::string& packageVMwareVersion, HWND installingPage,
                        const std::function<void()>& startStatusTimer);

// The VMware worker: writes and runs the batch files of the plan in
// installDir, one after the other, then posts WM_INSTALL_FINISHED.
void VMwareInstallThreadProc(VMwareInstallRequest request, HWND installingPage);
