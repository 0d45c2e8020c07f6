/*
 * Queries a drive's free space through the wide system call and keeps the last successful figures
 * in a process-wide manager whose query function can be swapped.
 */
#include "config/hard_disk_manager.h"

#include <windows.h>

#include "platform/ansi_text.h"

bool QuerySystemDiskSpace(const std::string& drive, DiskSpace& space) {
    ULARGE_INTEGER available, total, totalFree;
    if (!GetDiskFreeSpaceExW(WidenAnsi(drive).c_str(), &available, &total, &totalFree)) {
        return false;
    }
    space.freeBytesAvailable = available.QuadPart;
    space.totalBytes = total.QuadPart;
    space.totalFreeBytes = totalFree.QuadPart;
    return true;
}

CHardDiskManager& CHardDiskManager::Instance() {
    // Deliberately leaked: the installer ends by terminating itself.
    static CHardDiskManager* const instance = new CHardDiskManager;
    return *instance;
}

bool CHardDiskManager::QueryDrive(const std::string& drive) {
    DiskSpace space;
    // The result goes into a local first, so a failed query leaves space_ as it was.
    if (!query_(drive, space)) return false;
    space_ = space;
    return true;
}
