#include "pages/payload_check.h"

CPayloadCheck::~CPayloadCheck() {
    if (worker_) WaitForSingleObject(worker_.Get(), INFINITE);
}

void CPayloadCheck::StartInBackground() {
    if (started_) return;
    started_ = true;
    worker_ = UniqueHandle(CreateThread(nullptr, 0, &CPayloadCheck::Run, this, 0, nullptr));
    // Without a worker the check runs at the first ask instead.
    if (!worker_) started_ = false;
    // Behind the pages, which must stay quick.
    if (worker_) SetThreadPriority(worker_.Get(), THREAD_PRIORITY_BELOW_NORMAL);
}

PayloadIntegrity CPayloadCheck::Result() {
    if (!started_) {
        started_ = true;
        result_ = check_();
    }
    if (worker_) {
        WaitForSingleObject(worker_.Get(), INFINITE);
        worker_ = UniqueHandle();
    }
    return result_;
}

DWORD WINAPI CPayloadCheck::Run(LPVOID check) {
    auto* self = static_cast<CPayloadCheck*>(check);
    self->result_ = self->check_();
    return 0;
}
