#pragma once

#include <windows.h>

#include <cstddef>
#include <cstring>
#include <string>

// Bytes placed so that they end exactly where an inaccessible page begins:
// a reader that runs past their end faults at once instead of reading
// whatever lies behind.
class GuardedBytes {
public:
    explicit GuardedBytes(const std::string& bytes) : length_(bytes.size()) {
        SYSTEM_INFO system{};
        GetSystemInfo(&system);
        const std::size_t page = system.dwPageSize;
        const std::size_t dataPages = (length_ + page - 1) / page + 1;
        const std::size_t total = (dataPages + 1) * page;
        base_ = static_cast<char*>(VirtualAlloc(nullptr, total, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        if (base_ == nullptr) return;
        DWORD previous = 0;
        VirtualProtect(base_ + dataPages * page, page, PAGE_NOACCESS, &previous);
        data_ = base_ + dataPages * page - length_;
        if (length_ != 0) std::memcpy(data_, bytes.data(), length_);
    }
    ~GuardedBytes() {
        if (base_ != nullptr) VirtualFree(base_, 0, MEM_RELEASE);
    }
    GuardedBytes(const GuardedBytes&) = delete;
    GuardedBytes& operator=(const GuardedBytes&) = delete;

    const char* Data() const { return data_; }
    std::size_t Length() const { return length_; }

private:
    std::size_t length_;
    char* base_ = nullptr;
    char* data_ = nullptr;
};
