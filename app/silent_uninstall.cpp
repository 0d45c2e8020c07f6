/*
 * Removes everything with no window, and tells the starter the exit code as soon as it is known.
 */
#include "app/silent_uninstall.h"

#include "actions/running_product.h"
#include "pages/uninstall_exit_codes.h"

int RunSilentUninstall(const UninstallJob& job, CStarterLink& starter) {
    if (!RunningProductPrograms().empty()) {
        starter.Report(kUninstallProductRunning);
        return kUninstallProductRunning;
    }
    // The steps call back before the starter's own file goes; the callback reports first and then
    // returns the starter's handle.
    const RemovalTally tally = RunUninstallSteps(job, nullptr, [&starter](const RemovalTally& t) {
        starter.Report(t.failed.empty() ? kUninstallDone : kUninstallItemsLeft);
        return starter.Starter();
    });
    return tally.failed.empty() ? kUninstallDone : kUninstallItemsLeft;
}
