#pragma once

#include <objbase.h>

// Initialises COM on this thread (apartment-threaded) for the life of the
// object. Only an initialisation that succeeded is undone: a thread already
// in another apartment keeps its own.
class ScopedComInitialize {
public:
    ScopedComInitialize() : initialised_(SUCCEEDED(CoInitialize(nullptr))) {}
    ~ScopedComInitialize() {
        if (initialised_) CoUninitialize();
    }
    ScopedComInitialize(const ScopedComInitialize&) = delete;
    ScopedComInitialize& operator=(const ScopedComInitialize&) = delete;

private:
    bool initialised_;
};
