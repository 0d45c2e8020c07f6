#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "platform/unique_handle.h"

// A copy of the sleeper helper, under a chosen executable name, running
// until it is terminated; the destructor terminates it and waits for its end.
class SleeperProcess {
public:
    enum class Protection {
        None,
        // Nobody else may open it for termination (its creator still can).
        DenyTerminate,
    };

    // Starts CopySleeper(folder, exeName).
    SleeperProcess(const std::string& folder, const std::string& exeName,
                   Protection protection = Protection::None);
    ~SleeperProcess();
    SleeperProcess(const SleeperProcess&) = delete;
    SleeperProcess& operator=(const SleeperProcess&) = delete;

    bool Running() const;
    // True once the process has ended, waiting at most `milliseconds`.
    bool EndsWithin(DWORD milliseconds) const;
    DWORD Id() const { return id_; }

private:
    UniqueHandle process_;
    DWORD id_ = 0;
};

// Copies the sleeper helper to folder + "\" + exeName, unless a file of
// that name is there already; gives that path.
std::string CopySleeper(const std::string& folder, const std::string& exeName);

// The process ids of all processes named `exeName`, in snapshot order.
std::vector<DWORD> ProcessIdsNamed(const std::string& exeName);
