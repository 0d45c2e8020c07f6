/*
 * Keeps a run's silent flag, its optional log and the first failure it records. EndCode picks the
 * exit code from these.
 */
#include "pages/run_report.h"

#include "platform/ansi_text.h"
#include "platform/log_file.h"

void CRunReport::Configure(bool silent, CLogFile* log) {
    silent_ = silent;
    log_ = log;
}

void CRunReport::Step(const std::string& step, const std::string& result) const {
    if (log_ != nullptr) log_->Write(WidenAnsi(step + ": " + result));
}

void CRunReport::Fail(int silentExitCode, const std::string& step, const std::string& why) {
    Step(step, why);
    if (failure_ < 0) failure_ = silentExitCode;
}

unsigned int CRunReport::EndCode(unsigned int windowExitCode) const {
    // Example: a silent run that recorded code 5 and closes with 1 ends with 5. A windowed run, or
    // one whose failure_ is still -1, ends with 1.
    const unsigned int code =
        silent_ && failure_ >= 0 ? static_cast<unsigned int>(failure_) : windowExitCode;
    Step("end", "exit code " + std::to_string(code));
    return code;
}
