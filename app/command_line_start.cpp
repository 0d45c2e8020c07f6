/*
 * Reports rejected command-line arguments and an unwritable log file in warning boxes. It turns a
 * /D= folder that ANSI cannot hold into the bad argument, and moves the accepted options into the
 * home page.
 */
#include "app/command_line_start.h"

#include <windows.h>

#include "app/startup_checks.h"
#include "config/installer_title.h"
#include "pages/ui_home_page.h"
#include "platform/ansi_text.h"

namespace {

constexpr char kBadArgument[] = "无法识别的命令行参数：";
constexpr char kAcceptedArguments[] =
    "\n\n可用的参数：\n"
    "/S\t\t静默安装，不显示任何窗口\n"
    "/NODESKTOP\t不创建桌面快捷方式\n"
    "/NOQUICKLAUNCH\t不固定到任务栏\n"
    "/NOAUTORUN\t不随系统启动\n"
    "/LOG=<文件>\t将安装日志写入该文件\n"
    "/D=<文件夹>\t安装文件夹，须为最后一个参数";
constexpr char kLogNotWritable[] = "无法写入安装日志：";

}  // namespace

void RefuseCommandLine(const InstallerCommandLine& commandLine, StartupProbes& probes) {
    if (commandLine.silent) return;
    // The box names the bad argument, converted to ANSI, followed by the list of accepted
    // switches.
    const std::string text = kBadArgument + NarrowToAnsi(commandLine.badArgument) +
                             kAcceptedArguments;
    probes.ShowMessage(text.c_str(), kInstallerTitle, MB_OK | MB_ICONWARNING);
}

void RefuseLogFile(const InstallerCommandLine& commandLine, StartupProbes& probes) {
    if (commandLine.silent) return;
    const std::string text = kLogNotWritable + NarrowToAnsi(commandLine.logFile);
    probes.ShowMessage(text.c_str(), kInstallerTitle, MB_OK | MB_ICONWARNING);
}

void RefuseUnusableFolder(InstallerCommandLine& commandLine) {
    // Nothing happens when the command line is already rejected or no /D= was given.
    if (!commandLine.Valid() || commandLine.installDir.empty()) return;
    bool lossless = false;
    NarrowToAnsi(commandLine.installDir, &lossless);
    // For example, a folder name with a character outside the ANSI code page converts lossily and
    // becomes "/D=" plus that folder.
    if (!lossless) commandLine.badArgument = L"/D=" + commandLine.installDir;
}

void ApplyCommandLine(const InstallerCommandLine& commandLine, UI_HomePage& host) {
    InstallOptions& options = host.Options();
    // Switches only clear options and none sets one, so the other options keep their defaults.
    if (commandLine.noDesktop) options.createDesktopShortcut = 0;
    if (commandLine.noQuickLaunch) options.addQuickLaunch = 0;
    if (commandLine.noAutoRun) options.autoRun = 0;
    if (!commandLine.installDir.empty()) {
        host.ProposeInstallDir(NarrowToAnsi(commandLine.installDir));
    }
}
