#pragma once

#include "app/startup_checks.h"

// The start-up probes on the real system: registry, token, process list,
// the named mutex "RIZededever" and message boxes.
class SystemStartupProbes : public StartupProbes {
public:
    bool IsProductInstalled(const std::string& keyName) override;
    bool IsUserAdministrator() override;
    bool MarkCompatibilityPersisted() override;
    bool IsProductRunning() override;
    MutexResult CreateInstanceMutex() override;
    void ShowMessage(const char* text, const char* caption, unsigned int type) override;
};
