/*
 * Runs the installer's refusal checks against a StartupProbes in a fixed order and turns the first
 * refusal into a StartupDecision. A refusal shows its message through the probes and returns at
 * once, so no later probe runs; for example, a running product means the instance mutex is never
 * created.
 */
#include "app/startup_checks.h"

#include <windows.h>

#include "config/installer_title.h"
#include "pages/exit_codes.h"

namespace {

constexpr char kDeveloperEditionKeyName[] = "QXDeveloper";

constexpr char kErrorCaption[] = "错误";

constexpr char kDeveloperEditionInstalled[] = "请先卸载Quxlan苹果开发版,再进行安装!";
constexpr char kSkinNotLoaded[] = "加载资源失败!";
constexpr char kProductRunning[] = "检测到Quxlan苹果桌面版正在运行,请退出后再进行安装!";
constexpr char kInstallerRunning[] = "Quxlan苹果桌面版安装程序已经运行!";
constexpr char kNotAdministrator[] =
    "检测到系统用户不具有管理员权限，请切换管理员账户后再进行安装!";

constexpr StartupDecision kGoOn{true, 0};
// exitCode stays 0 for every refusal; only silentExitCode tells which check refused.
StartupDecision Refuse(int silentExitCode) { return StartupDecision{false, 0, silentExitCode}; }

}  // namespace

StartupDecision RunStartupChecks(StartupProbes& probes, const std::function<bool()>& loadSkin) {
    if (probes.IsProductInstalled(kDeveloperEditionKeyName)) {
        probes.ShowMessage(kDeveloperEditionInstalled, kInstallerTitle, MB_OK | MB_ICONWARNING);
        return Refuse(kExitDeveloperEdition);
    }
    // A failed skin load is only reported, and start-up goes on to the next checks.
    if (!loadSkin()) probes.ShowMessage(kSkinNotLoaded, kErrorCaption, MB_OK | MB_ICONERROR);
    if (probes.IsUserAdministrator()) probes.MarkCompatibilityPersisted();
    if (probes.IsProductRunning()) {
        probes.ShowMessage(kProductRunning, kInstallerTitle, MB_OK | MB_ICONWARNING);
        return Refuse(kExitProductRunning);
    }
    // Failed mutex creation is not treated as a second copy, so start-up goes on.
    if (probes.CreateInstanceMutex() == StartupProbes::MutexResult::AlreadyExisted) {
        // Only an elevated second copy says why it ends; one without rights
        // ends silently.
        if (probes.IsUserAdministrator()) {
            probes.ShowMessage(kInstallerRunning, kInstallerTitle, MB_OK);
        }
        return Refuse(kExitInstallerRunning);
    }
    if (!probes.IsUserAdministrator()) {
        probes.ShowMessage(kNotAdministrator, kInstallerTitle, MB_OK | MB_ICONWARNING);
        return Refuse(kExitNotAdministrator);
    }
    return kGoOn;
}
