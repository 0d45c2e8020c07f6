#include <windows.h>

#include "app/dll_search.h"
#include "app/skin_resource.h"
#include "app/startup_checks.h"
#include "app/system_startup_probes.h"
#include "pages/ui_home_page.h"

namespace {

constexpr char kFirstWindowCaption[] = "RIZededev";
constexpr DWORD kFirstWindowStyle = 0x96CA0000;  // popup, visible, caption, system menu, minimise
constexpr DWORD kFirstWindowExStyle = WS_EX_WINDOWEDGE;

}  // namespace

// The refusal checks, then the page host until the installer ends. The
// process always ends by terminating itself, so no destructor runs.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    // First of all: every later step may make Windows load a library by name.
    RestrictDllSearch();
    SystemStartupProbes probes;
    const StartupDecision decision =
        RunStartupChecks(probes, [instance] { return LoadSkinResource(instance); });
    if (!decision.goOn) return decision.exitCode;

    UI_HomePage host;
    host.Create(nullptr, kFirstWindowCaption, kFirstWindowStyle, kFirstWindowExStyle);
    host.CentreOnMonitor();
    host.RunModal();
    TerminateProcess(GetCurrentProcess(), 0);
    return 0;
}
