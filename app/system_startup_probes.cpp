/*
 * Binds StartupProbes to the real system. The first four methods forward to the free functions of
 * the same names; the :: qualifier keeps each one from calling itself. The mutex and the message
 * box call Windows directly.
 */
#include "app/system_startup_probes.h"

#include <windows.h>

#include "actions/compatibility_flag.h"
#include "app/product_checks.h"
#include "platform/ansi_text.h"

namespace {
constexpr char kInstanceMutexName[] = "RIZededever";
}  // namespace

bool SystemStartupProbes::IsProductInstalled(const std::string& keyName) {
    return ::IsProductInstalled(keyName);
}

bool SystemStartupProbes::IsUserAdministrator() { return ::IsUserAdministrator(); }

bool SystemStartupProbes::MarkCompatibilityPersisted() { return ::MarkCompatibilityPersisted(); }

bool SystemStartupProbes::IsProductRunning() { return ::IsProductRunning(); }

StartupProbes::MutexResult SystemStartupProbes::CreateInstanceMutex() {
    // Never closed: the mutex marks this instance for as long as it runs.
    const HANDLE mutex = CreateMutexA(nullptr, FALSE, kInstanceMutexName);
    if (mutex == nullptr) return MutexResult::Failed;
    // GetLastError is read right after CreateMutexA. A valid handle together with
    // ERROR_ALREADY_EXISTS means another process already holds the name.
    return GetLastError() == ERROR_ALREADY_EXISTS ? MutexResult::AlreadyExisted
                                                  : MutexResult::Created;
}

void SystemStartupProbes::ShowMessage(const char* text, const char* caption, unsigned int type) {
    MessageBoxW(nullptr, WidenAnsi(text).c_str(), WidenAnsi(caption).c_str(), type);
}
