#include "actions/vmware_decision.h"

#include <cstdlib>
#include <tuple>
#include <vector>

#include "actions/vmware_registry.h"
#include "platform/text_utils.h"

namespace {

// A base-10 number at the start of the piece; 0 when there is none.
long PieceNumber(const std::string& piece) { return std::strtol(piece.c_str(), nullptr, 10); }

std::string InstalledVMwareVersion() {
    return ReadVMwareRegistryText(kVMwareProductKey, "ProductVersion");
}

std::string InstalledVMwareFolder() {
    return ReadVMwareRegistryText(kVMwareAppPathsKey, "Path");
}

// The first three numbers of a dotted version; false with fewer pieces.
bool FirstThreeNumbers(const std::string& version, std::tuple<long, long, long>& numbers) {
    const std::vector<std::string> pieces = SplitString(version, ".");
    if (pieces.size() < 3) return false;
    numbers = std::make_tuple(PieceNumber(pieces[0]), PieceNumber(pieces[1]),
                              PieceNumber(pieces[2]));
    return true;
}

}  // namespace

bool NeedVMwareInstall(std::string& vmwareTargetDir) {
    if (!VMwareAppPathsKeyExists()) return true;
    const long major = PieceNumber(SplitString(InstalledVMwareVersion(), ".").front());
    if (major == 14) {
        const std::string folder = InstalledVMwareFolder();
        // Reinstalled only out of a folder whose Chinese name VMware cannot
        // cope with; elsewhere a version 14 is left in place.
        return folder.empty() || ContainsChineseCharacters(folder);
    }
    if (major == 12) {
        const std::string folder = InstalledVMwareFolder();
        if (!folder.empty() && !ContainsChineseCharacters(folder)) vmwareTargetDir = folder;
    }
    return true;
}

bool VMwareNeedsUninstall(const std::string& packageVMwareVersion) {
    const std::string installed = InstalledVMwareVersion();
    if (installed.empty()) return false;
    std::tuple<long, long, long> installedNumbers;
    std::tuple<long, long, long> packagedNumbers;
    if (!FirstThreeNumbers(installed, installedNumbers) ||
        !FirstThreeNumbers(packageVMwareVersion, packagedNumbers)) {
        return false;
    }
    return installedNumbers >= packagedNumbers;
}
