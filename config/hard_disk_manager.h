#pragma once

#include <cstdint>
#include <string>

// Byte counts of one drive as the free-space query reports them.
struct DiskSpace {
    std::uint64_t freeBytesAvailable = 0;  // to the caller
    std::uint64_t totalBytes = 0;
    std::uint64_t totalFreeBytes = 0;
};

// Asks the system about `drive` ("C:"); false when it cannot.
using DiskSpaceQuery = bool (*)(const std::string& drive, DiskSpace& space);
bool QuerySystemDiskSpace(const std::string& drive, DiskSpace& space);

// The last free-space figures the installer obtained.
class CHardDiskManager {
public:
    // The process-wide manager, created on first use and never destroyed.
    static CHardDiskManager& Instance();

    explicit CHardDiskManager(DiskSpaceQuery query = &QuerySystemDiskSpace) : query_(query) {}
    CHardDiskManager(const CHardDiskManager&) = delete;
    CHardDiskManager& operator=(const CHardDiskManager&) = delete;
    virtual ~CHardDiskManager() = default;

    // Overwrites the figures with the drive's; a failed query leaves them.
    bool QueryDrive(const std::string& drive);

    const DiskSpace& Space() const { return space_; }

private:
    DiskSpaceQuery query_;
    DiskSpace space_;
};
