/*
 * Runs the VMware Workstation step off the UI thread. StartVMwareInstall, on the caller's thread,
 * stops a running Workstation, clears VMware's logs and gathers the registry facts into a request.
 * The request is moved into a detached worker, so the two threads share no state. The worker turns
 * the request into a plan and runs the uninstall batch file, when one is planned, before the setup
 * one, each to its end. Then it posts WM_INSTALL_FINISHED to the page.
 */
#include "actions/vmware_install.h"

#include <system_error>
#include <thread>
#include <utility>

#include "actions/install_messages.h"
#include "actions/vmware_commands.h"
#include "actions/vmware_decision.h"
#include "actions/vmware_files.h"
#include "actions/vmware_logs.h"
#include "actions/vmware_processes.h"
#include "actions/vmware_registry.h"
#include "platform/batch_file.h"
#include "platform/scoped_com.h"

namespace {

void RunInBatchFile(const std::string& installDir, const char* batchName,
                    const std::string& command) {
    const std::string path = installDir + "\\" + batchName;
    // A batch file that cannot be written is not run; that command is skipped and the worker goes
    // on.
    if (WriteBatchFile(path, command)) RunBatchFileAndWait(path);
}

}  // namespace

VMwareInstallRequest BuildVMwareInstallRequest(const std::string& installDir,
                                               const std::string& vmwareTargetDir,
                                               const std::string& packageVMwareVersion) {
    VMwareInstallRequest request;
    request.installDir = installDir;
    request.quotedInstallDir = QuoteSpacedPathParts(installDir);
    request.vmwareTargetDir = vmwareTargetDir;
    request.uninstallFirst = VMwareNeedsUninstall(packageVMwareVersion);
    if (request.uninstallFirst) {
        request.productCode = ReadVMwareRegistryText(kVMwareProductKey, "ProductCode");
    }
    return request;
}

VMwareInstallPlan PlanVMwareInstall(const VMwareInstallRequest& request) {
    VMwareInstallPlan plan;
    // A version 12 folder is kept as the target. The registered default folder, trailing backslash
    // included, compares equal to kVMwareDefaultFolder and takes the default path.
    if (!request.vmwareTargetDir.empty() && request.vmwareTargetDir != kVMwareDefaultFolder) {
        plan.setupCommand =
            VMwareTargetSetupCommand(request.quotedInstallDir, request.vmwareTargetDir);
        return plan;
    }
    // Without a product code the line is no valid msiexec call: msiexec may
    // answer with its usage box, which nobody sees behind the hidden batch
    // file and nothing closes.
    if (request.uninstallFirst && !request.productCode.empty()) {
        plan.uninstallCommand = VMwareUninstallCommand(request.productCode);
    }
    plan.setupCommand = VMwareDefaultSetupCommand(request.quotedInstallDir);
    return plan;
}

bool StartVMwareInstall(const std::string& installDir, const std::string& vmwareTargetDir,
                        const std::string& packageVMwareVersion, HWND installingPage,
                        const std::function<void()>& startStatusTimer) {
    StopVMwareWorkstation();
    // The logs are cleared before the setup runs, so CheckVMwareInstallLog later sees only this
    // run's logs.
    ClearVMwareLogs();
    VMwareInstallRequest request =
        BuildVMwareInstallRequest(installDir, vmwareTargetDir, packageVMwareVersion);
    if (startStatusTimer) startStatusTimer();
    try {
        // std::thread throws std::system_error when no thread can be started.
        std::thread(VMwareInstallThreadProc, std::move(request), installingPage).detach();
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void VMwareInstallThreadProc(VMwareInstallRequest request, HWND installingPage) {
    {
        // ShellExecuteEx may hand the batch file to shell extensions, which
        // need COM on the calling thread.
        const ScopedComInitialize com;
        const VMwareInstallPlan plan = PlanVMwareInstall(request);
        if (!plan.uninstallCommand.empty()) {
            RunInBatchFile(request.installDir, kRemoveVMwareBatch, plan.uninstallCommand);
        }
        RunInBatchFile(request.installDir, kSetupVMwareBatch, plan.setupCommand);
    }
    // Posted after the COM scope above has closed.
    PostMessageA(installingPage, WM_INSTALL_FINISHED, 0, 0);
}
