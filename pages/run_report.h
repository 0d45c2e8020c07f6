#pragma once

#include <string>

class CLogFile;

// How one run reports: with windows and boxes, or silently (/S), where the
// result is the exit code; and, with /LOG=, into the install log.
class CRunReport {
public:
    CRunReport() = default;
    CRunReport(const CRunReport&) = delete;
    CRunReport& operator=(const CRunReport&) = delete;

    // `log` may be null; it must outlive the run.
    void Configure(bool silent, CLogFile* log);
    bool Silent() const { return silent_; }

    // One log line: a step and its result, texts in code page 936. Any thread.
    void Step(const std::string& step, const std::string& result) const;
    // Why a silent run ends: the first failure recorded is the one reported.
    void Fail(int silentExitCode, const std::string& step, const std::string& why);
    // The code the process ends with for a close with `windowExitCode`: in
    // a silent run the recorded failure's, if any. Logs the end.
    unsigned int EndCode(unsigned int windowExitCode) const;

private:
    bool silent_ = false;
    CLogFile* log_ = nullptr;
    int failure_ = -1;
};
