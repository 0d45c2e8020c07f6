/*
 * Checks how the VMware setup decision reads the registry: whether to install and into which
 * folder, whether the installed version calls for an uninstall first, and which command lines then
 * result. It also checks which registry values ReadVMwareRegistryText accepts. Each case starts
 * from a fresh ScopedVMwareRegistry and writes only the keys and values that case names.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "actions/vmware_commands.h"
#include "actions/vmware_decision.h"
#include "actions/vmware_install.h"
#include "actions/vmware_registry.h"
#include "tests/actions/vmware_fixtures.h"

namespace {

constexpr char kInstallDir[] = "C:\\Program Files (x86)\\VERezodadod";
constexpr char kPackageVersion[] = "14.1.2";
constexpr char kProductCode[] = "{0B1A2C3D-4E5F-4061-8273-94A5B6C7D8E9}";
constexpr char kDefaultSetup[] =
    "C:\\\"Program Files (x86)\"\\VERezodadod\\VMware14.exe /s /pass /v/qn REBOOT=Suppress "
    "EULAS_AGREED=1 INSTALLDIR=\"C:\\Program Files (x86)\\VMware\\VMware Workstation\" "
    "ADDLOCAL=ALL";
constexpr char kUninstall[] =
    "msiexec /uninstall {0B1A2C3D-4E5F-4061-8273-94A5B6C7D8E9} /quiet /norestart";

// Writes the App Paths default value and Path, and the product key's version with the fixed
// product code. A false or nullptr argument leaves that value out, and a nullptr version leaves
// out the product code as well.
void RegisterInstalledVMware(bool appPaths, const char* folder, const char* version) {
    if (appPaths) SetRegistryText64(kVMwareAppPathsKey, "", "C:\\VMware\\vmware.exe");
    if (folder != nullptr) SetRegistryText64(kVMwareAppPathsKey, "Path", folder);
    if (version != nullptr) {
        SetRegistryText64(kVMwareProductKey, "ProductVersion", version);
        SetRegistryText64(kVMwareProductKey, "ProductCode", kProductCode);
    }
}

struct DecisionCase {
    const char* description;
    bool appPaths;        // the App Paths key of vmware.exe exists
    const char* folder;   // its "Path"; nullptr: no value
    const char* version;  // "ProductVersion"; nullptr: no version key at all
    bool install;
    const char* targetDir;
    bool uninstall;
    const char* uninstallCommand;  // the plan, when installing
    const char* setupCommand;
};

TEST(NeedVMwareInstall, DecidesFromTheRegistry) {
    const DecisionCase cases[] = {
        {"no VMware", false, nullptr, nullptr, true, "", false, "", kDefaultSetup},
        {"14 in the default folder", true,
         "C:\\Program Files (x86)\\VMware\\VMware Workstation\\", "14.1.2.7232", false, "", true,
         "", ""},
        {"14 in a Chinese folder", true, "D:\\虚拟机\\VMware Workstation\\", "14.1.2.7232", true,
         "", true, kUninstall, kDefaultSetup},
        {"older 14 in a Chinese folder", true, "D:\\虚拟机\\VMware Workstation\\", "14.0.0.1", true,
         "", false, "", kDefaultSetup},
        {"14 without a folder", true, nullptr, "14.1.2.7232", true, "", true, kUninstall,
         kDefaultSetup},
        {"12 in D:\\VMware\\", true, "D:\\VMware\\", "12.5.9", true, "D:\\VMware\\", false, "",
         "C:\\\"Program Files (x86)\"\\VERezodadod\\VMware14.exe /s /pass /v/qn "
         "REBOOT=Suppress EULAS_AGREED=1 INSTALLDIR=\"D:\\VMware\" ADDLOCAL=ALL"},
        {"12 in a Chinese folder", true, "D:\\虚拟机\\", "12.5.9", true, "", false, "",
         kDefaultSetup},
        {"no Wow6432Node VMware key", true,
         "C:\\Program Files (x86)\\VMware\\VMware Workstation\\", nullptr, true, "", false, "",
         kDefaultSetup},
        {"a version without a number", true,
         "C:\\Program Files (x86)\\VMware\\VMware Workstation\\", "Workstation", true, "", false,
         "", kDefaultSetup},
    };
    for (const DecisionCase& c : cases) {
        SCOPED_TRACE(c.description);
        ScopedVMwareRegistry registry;
        RegisterInstalledVMware(c.appPaths, c.folder, c.version);

        // Filled by NeedVMwareInstall; an empty result leads to the default folder in the plan.
        std::string targetDir;
        EXPECT_EQ(NeedVMwareInstall(targetDir), c.install);
        EXPECT_EQ(targetDir, c.targetDir);
        EXPECT_EQ(VMwareNeedsUninstall(kPackageVersion), c.uninstall);
        // Plans are only built and checked for the cases that install.
        if (!c.install) continue;
        const VMwareInstallPlan plan =
            PlanVMwareInstall(BuildVMwareInstallRequest(kInstallDir, targetDir, kPackageVersion));
        EXPECT_EQ(plan.uninstallCommand, c.uninstallCommand);
        EXPECT_EQ(plan.setupCommand, c.setupCommand);
    }
}

TEST(VMwareNeedsUninstall, WhenTheInstalledVersionIsAtLeastThePackagedOne) {
    struct Case {
        const char* installed;  // nullptr: no version key
        const char* packaged;
        bool uninstall;
    };
    // Versions are compared part by part as numbers, installed against packaged, so 14.10.0 beats
    // 14.9.0 even though it sorts lower as text. An installed fourth part is accepted. Installed
    // 14.1 against packaged 14.1.2, installed 14.1.2 against packaged 14.1, and an empty or
    // missing version all give false.
    const Case cases[] = {
        {"14.1.2.7232", "14.1.2", true},
        {"14.1.2", "14.1.2", true},
        {"14.1.3", "14.1.2", true},
        {"15.0.0", "14.1.2", true},
        {"14.10.0", "14.9.0", true},  // numbers, not text
        {"12.5.9", "14.1.2", false},
        {"14.0.9", "14.1.2", false},
        {"14.1", "14.1.2", false},
        {"14.1.2", "14.1", false},
        {"", "14.1.2", false},
        {nullptr, "14.1.2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.installed ? c.installed : "(none)") + " against " +
                     c.packaged);
        ScopedVMwareRegistry registry;
        if (c.installed != nullptr) {
            SetRegistryText64(kVMwareProductKey, "ProductVersion", c.installed);
        }
        EXPECT_EQ(VMwareNeedsUninstall(c.packaged), c.uninstall);
    }
}

TEST(ReadVMwareRegistryText, AcceptsOnlyTerminatedTextsThatFit) {
    // 1023 characters plus the NUL fill exactly 1024 bytes, the largest value expected to be read.
    const std::string longest(1023, '7');
    struct Case {
        const char* description;
        DWORD type;
        std::string bytes;
        std::string text;
    };
    // std::string(text, 7) keeps the terminating NUL in the bytes written. Only REG_SZ and
    // REG_EXPAND_SZ values that end in a NUL and fit in 1024 bytes, NUL included, come back as
    // text; anything else reads as empty.
    const Case cases[] = {
        {"text", REG_SZ, std::string("14.1.2", 7), "14.1.2"},
        {"expandable text", REG_EXPAND_SZ, std::string("14.1.2", 7), "14.1.2"},
        {"empty text", REG_SZ, "", ""},
        {"text without its NUL", REG_SZ, "14.1.2", ""},
        {"number", REG_DWORD, std::string("\x0e\0\0\0", 4), ""},
        {"binary text", REG_BINARY, std::string("14.1.2", 7), ""},
        {"list of texts", REG_MULTI_SZ, std::string("14.1.2\0\0", 8), ""},
        {"1024 bytes", REG_SZ, longest + '\0', longest},
        {"1025 bytes", REG_SZ, longest + "7" + '\0', ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        ScopedVMwareRegistry registry;
        SetRegistryValue64(kVMwareProductKey, "ProductVersion", c.type, c.bytes);
        EXPECT_EQ(ReadVMwareRegistryText(kVMwareProductKey, "ProductVersion"), c.text);
    }
}

}  // namespace
