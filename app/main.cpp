#include <windows.h>

#include "app/command_line_start.h"
#include "app/dll_search.h"
#include "app/reporting_startup_probes.h"
#include "app/silent_install.h"
#include "app/skin_resource.h"
#include "app/startup_checks.h"
#include "app/system_startup_probes.h"
#include "config/installer_command_line.h"
#include "pages/exit_codes.h"
#include "pages/run_report.h"
#include "pages/ui_home_page.h"
#include "platform/ansi_text.h"
#include "platform/log_file.h"

namespace {

constexpr char kFirstWindowCaption[] = "RIZededev";
constexpr DWORD kFirstWindowStyle = 0x96CA0000;  // popup, visible, caption, system menu, minimise
constexpr DWORD kFirstWindowExStyle = WS_EX_WINDOWEDGE;

}  // namespace

// The command line, the refusal checks, then the page host until the
// installer ends. The process always ends by terminating itself, so no
// destructor runs.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    // First of all: every later step may make Windows load a library by name.
    RestrictDllSearch();
    SystemStartupProbes systemProbes;
    // A command line not understood changes nothing, not even the log.
    InstallerCommandLine commandLine = ParseInstallerCommandLine(GetCommandLineW());
    RefuseUnusableFolder(commandLine);
    if (!commandLine.Valid()) {
        RefuseCommandLine(commandLine, systemProbes);
        return kExitBadCommandLine;
    }
    CLogFile log;
    if (!commandLine.logFile.empty() && !log.Open(commandLine.logFile)) {
        RefuseLogFile(commandLine, systemProbes);
        return kExitLogNotWritable;
    }

    CRunReport report;
    report.Configure(commandLine.silent, log.IsOpen() ? &log : nullptr);
    report.Step("command line", NarrowToAnsi(GetCommandLineW()));
    ReportingStartupProbes probes(systemProbes, report);
    const StartupDecision decision =
        RunStartupChecks(probes, [instance] { return LoadSkinResource(instance); });
    if (!decision.goOn) {
        report.Fail(decision.silentExitCode, "start-up", "refused");
        return static_cast<int>(report.EndCode(static_cast<UINT>(decision.exitCode)));
    }

    // Only now: a host going out of scope removes the work folder, which
    // may be another running copy's.
    UI_HomePage host(commandLine.silent ? SilentPageSeams() : SystemPageSeams());
    host.UseRunReport(report);
    if (commandLine.silent) {
        const int code = RunSilentInstall(host, commandLine, kFirstWindowCaption,
                                          kFirstWindowStyle, kFirstWindowExStyle);
        TerminateProcess(GetCurrentProcess(), report.EndCode(static_cast<UINT>(code)));
    }
    host.Create(nullptr, kFirstWindowCaption, kFirstWindowStyle, kFirstWindowExStyle);
    ApplyCommandLine(commandLine, host);
    host.CentreOnMonitor();
    host.RunModal();
    TerminateProcess(GetCurrentProcess(), 0);
    return 0;
}
