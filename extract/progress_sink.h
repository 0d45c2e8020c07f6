#pragma once

// Where the extract callback hands the whole percents it computes, so that
// it needs nothing of whoever drives the extraction.
class IProgressSink {
public:
    virtual bool ProgressEnabled() const = 0;
    virtual void ReportProgress(int percent) const = 0;

protected:
    ~IProgressSink() = default;
};
