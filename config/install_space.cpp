#include "config/install_space.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "config/ini_info_manager.h"

namespace {

constexpr double kBytesPerGiB = 1024.0 * 1024.0 * 1024.0;

// "C:" of "C:\Program Files\VERezodadod"; empty when the path has no drive.
std::string DrivePart(const std::string& folder) {
    if (folder.size() < 2 || folder[1] != ':') return std::string();
    return folder.substr(0, 2);
}

// Rounds through the two-decimal text, as the figure is shown elsewhere:
// 0.996 becomes 1.00. The area fits the largest 64-bit byte count.
double RoundedGiB(std::uint64_t bytes) {
    char text[32] = {};
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(bytes) / kBytesPerGiB);
    return std::strtod(text, nullptr);
}

}  // namespace

bool CheckInstallSpace(const std::string& folder, int& requiredGiB, CHardDiskManager& disks) {
    // Figures left from another drive must not stand in for this one.
    const double freeGiB =
        disks.QueryDrive(DrivePart(folder)) ? RoundedGiB(disks.Space().freeBytesAvailable) : 0.0;

    double minimumGiB = 0.0;
    std::vector<const CIniInfoData*> entries;
    CIniInfoManager::Instance().GetSectionEntries("MIN_INSTALL_SPACE", entries);
    if (!entries.empty() && entries.front()->isNumber) {
        const std::string& value = entries.front()->value;
        minimumGiB = std::strtod(value.c_str(), nullptr);
        requiredGiB = static_cast<int>(std::strtol(value.c_str(), nullptr, 10));
    }
    return minimumGiB <= freeGiB;
}
