#pragma once

#include "app/startup_checks.h"

class CRunReport;

// The start-up probes of `inner`, each answer written to the install log;
// in a silent run the message boxes only go to the log.
class ReportingStartupProbes : public StartupProbes {
public:
    ReportingStartupProbes(StartupProbes& inner, const CRunReport& report)
        : inner_(inner), report_(report) {}

    bool IsProductInstalled(const std::string& keyName) override;
    bool IsUserAdministrator() override;
    bool MarkCompatibilityPersisted() override;
    bool IsProductRunning() override;
    MutexResult CreateInstanceMutex() override;
    void ShowMessage(const char* text, const char* caption, unsigned int type) override;

private:
    StartupProbes& inner_;
    const CRunReport& report_;
};
