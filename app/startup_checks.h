#pragma once

#include <functional>
#include <string>

// What the start-up checks ask of the system. Production uses
// SystemStartupProbes; tests answer with their own.
class StartupProbes {
public:
    enum class MutexResult { Created, AlreadyExisted, Failed };

    virtual ~StartupProbes() = default;

    virtual bool IsProductInstalled(const std::string& keyName) = 0;
    virtual bool IsUserAdministrator() = 0;
    virtual bool MarkCompatibilityPersisted() = 0;
    virtual bool IsProductRunning() = 0;
    // Creates the single-instance mutex, which then lives as long as the
    // process.
    virtual MutexResult CreateInstanceMutex() = 0;
    // A message box with no owner window.
    virtual void ShowMessage(const char* text, const char* caption, unsigned int type) = 0;
};

struct StartupDecision {
    bool goOn;
    int exitCode;  // what the process ends with when it does not go on
    int silentExitCode = 0;  // the same for a silent run: which refusal it was
};

// The refusal checks that run before the first window, in their fixed order:
// developer edition installed, skin (loadSkin; a failure is reported and
// start-up goes on), compatibility value when elevated, product running,
// second installer instance, administrator rights. A refusal shows its
// message, if any, and ends the run with exit code 0.
StartupDecision RunStartupChecks(StartupProbes& probes, const std::function<bool()>& loadSkin);
