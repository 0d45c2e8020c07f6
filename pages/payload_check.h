#pragma once

#include "config/payload_integrity.h"
#include "platform/unique_handle.h"

// The host window's timer that starts the check after the first paint.
inline constexpr unsigned kPayloadCheckTimer = 3;

// The installer's check of its own file, run once: in the background while
// the welcome page is read, or, when nobody started it, at the first ask.
class CPayloadCheck {
public:
    using CheckFunction = PayloadIntegrity (*)();

    explicit CPayloadCheck(CheckFunction check) : check_(check) {}
    // Waits for a worker still running: it writes into this object.
    ~CPayloadCheck();
    CPayloadCheck(const CPayloadCheck&) = delete;
    CPayloadCheck& operator=(const CPayloadCheck&) = delete;

    // Starts the check on a worker thread; later calls do nothing.
    void StartInBackground();
    // The check's answer, waiting for the worker when one runs.
    PayloadIntegrity Result();

private:
    static DWORD WINAPI Run(LPVOID check);

    CheckFunction check_;
    UniqueHandle worker_;
    bool started_ = false;
    // Written by the worker before it ends, read after it has ended.
    PayloadIntegrity result_ = PayloadIntegrity::Unreadable;
};
