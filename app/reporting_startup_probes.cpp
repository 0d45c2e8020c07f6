/*
 * Wraps another StartupProbes. Each call is passed to the inner probes unchanged, and its answer
 * is written to the run report as a step, so the log lists the checks in the order
 * RunStartupChecks asks them. The inner probes and the report are held by reference and must
 * outlive this object. Message texts are always logged but shown only when the report is not
 * silent.
 */
#include "app/reporting_startup_probes.h"

#include "pages/run_report.h"

namespace {

const char* YesNo(bool answer) { return answer ? "yes" : "no"; }

}  // namespace

bool ReportingStartupProbes::IsProductInstalled(const std::string& keyName) {
    const bool installed = inner_.IsProductInstalled(keyName);
    report_.Step("start-up check: " + keyName + " installed", YesNo(installed));
    return installed;
}

bool ReportingStartupProbes::IsUserAdministrator() {
    const bool administrator = inner_.IsUserAdministrator();
    report_.Step("start-up check: administrator", YesNo(administrator));
    return administrator;
}

bool ReportingStartupProbes::MarkCompatibilityPersisted() {
    const bool marked = inner_.MarkCompatibilityPersisted();
    report_.Step("compatibility value", marked ? "written" : "not written");
    return marked;
}

bool ReportingStartupProbes::IsProductRunning() {
    const bool running = inner_.IsProductRunning();
    report_.Step("start-up check: product running", YesNo(running));
    return running;
}

StartupProbes::MutexResult ReportingStartupProbes::CreateInstanceMutex() {
    const MutexResult result = inner_.CreateInstanceMutex();
    // Only AlreadyExisted counts as another installer; Failed is logged as "no".
    report_.Step("start-up check: another installer running",
                 YesNo(result == MutexResult::AlreadyExisted));
    return result;
}

void ReportingStartupProbes::ShowMessage(const char* text, const char* caption,
                                         unsigned int type) {
    report_.Step("message", text);
    if (!report_.Silent()) inner_.ShowMessage(text, caption, type);
}
