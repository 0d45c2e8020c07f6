#pragma once

#include <windows.h>
#include <propidl.h>

// A property value filled by the archive library, cleared (its string
// freed) when the holder goes.
class PropVariantValue {
public:
    PropVariantValue() { PropVariantInit(&value_); }
    ~PropVariantValue() { PropVariantClear(&value_); }
    PropVariantValue(const PropVariantValue&) = delete;
    PropVariantValue& operator=(const PropVariantValue&) = delete;

    PROPVARIANT* Receive() {
        PropVariantClear(&value_);
        return &value_;
    }
    const PROPVARIANT& Get() const { return value_; }

private:
    PROPVARIANT value_;
};
