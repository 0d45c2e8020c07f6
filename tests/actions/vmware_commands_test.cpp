/*
 * Checks the text builders for VMware's setup: path quoting, the silent setup and uninstall
 * command lines, and how PlanVMwareInstall chooses between them. No registry value or file is
 * touched.
 */
#include <gtest/gtest.h>

#include <string>

#include "actions/vmware_commands.h"
#include "actions/vmware_install.h"

namespace {

TEST(QuoteSpacedPathParts, QuotesEveryPartWithABlankOrACommandOperator) {
    const std::string longPart(290, 'x');
    struct Case {
        std::string path;
        std::string quoted;
    };
    // Each path part holding a blank, & or ^ is wrapped in quotes between its backslashes. A lone
    // % is left alone, a trailing backslash is kept, and an empty path stays empty.
    const Case cases[] = {
        {"C:\\Program Files (x86)\\VERezodadod", "C:\\\"Program Files (x86)\"\\VERezodadod"},
        {"D:\\Games\\VERezodadod", "D:\\Games\\VERezodadod"},
        {"C:\\My Apps\\Sub Dir\\Q", "C:\\\"My Apps\"\\\"Sub Dir\"\\Q"},
        {"D:\\新 文件夹\\VERezodadod", "D:\\\"新 文件夹\"\\VERezodadod"},
        {"D:\\Games\\", "D:\\Games\\"},
        {"C:\\R&D\\x^y\\100%", "C:\\\"R&D\"\\\"x^y\"\\100%"},
        {"", ""},
        // Longer than any fixed buffer for one part.
        {"D:\\" + longPart + " y\\Q", "D:\\\"" + longPart + " y\"\\Q"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(QuoteSpacedPathParts(c.path), c.quoted);
    }
}

TEST(VMwareCommands, AreTheSilentCommandLines) {
    const std::string quoted = QuoteSpacedPathParts("C:\\Program Files (x86)\\VERezodadod");
    // The setup program is taken from the quoted install folder, while INSTALLDIR puts its own
    // quotes around the unquoted default VMware folder.
    EXPECT_EQ(VMwareDefaultSetupCommand(quoted),
              "C:\\\"Program Files (x86)\"\\VERezodadod\\VMware14.exe /s /pass /v/qn "
              "REBOOT=Suppress EULAS_AGREED=1 INSTALLDIR=\"C:\\Program Files "
              "(x86)\\VMware\\VMware Workstation\" ADDLOCAL=ALL");
    EXPECT_EQ(VMwareUninstallCommand("{0B1A2C3D-4E5F-4061-8273-94A5B6C7D8E9}"),
              "msiexec /uninstall {0B1A2C3D-4E5F-4061-8273-94A5B6C7D8E9} /quiet /norestart");
}

TEST(VMwareCommands, TargetFolderLosesOnlyATrailingBackslash) {
    const char expected[] =
        "D:\\Q\\VMware14.exe /s /pass /v/qn REBOOT=Suppress EULAS_AGREED=1 "
        "INSTALLDIR=\"D:\\VMware\" ADDLOCAL=ALL";
    // Both forms give INSTALLDIR="D:\VMware", with no backslash before the closing quote.
    EXPECT_EQ(VMwareTargetSetupCommand("D:\\Q", "D:\\VMware\\"), expected);
    EXPECT_EQ(VMwareTargetSetupCommand("D:\\Q", "D:\\VMware"), expected);
}

TEST(PlanVMwareInstall, ChoosesTheCommandsFromTheRequest) {
    const std::string code = "{0B1A2C3D-4E5F-4061-8273-94A5B6C7D8E9}";
    const std::string uninstall = VMwareUninstallCommand(code);
    // Built from the unquoted D:\Q, matching quotedInstallDir below.
    const std::string defaultSetup = VMwareDefaultSetupCommand("D:\\Q");
    struct Case {
        const char* description;
        std::string targetDir;
        bool uninstallFirst;
        std::string productCode;
        std::string uninstallCommand;
        std::string setupCommand;
    };
    // An uninstall command appears only when uninstallFirst is set, a product code is known, and
    // the target is empty or exactly the default folder. Any other target gets its own INSTALLDIR,
    // and the default folder in another letter case counts as another target.
    const Case cases[] = {
        {"default folder", "", true, code, uninstall, defaultSetup},
        {"nothing to uninstall", "", false, "", "", defaultSetup},
        {"the default folder as target", kVMwareDefaultFolder, true, code, uninstall,
         defaultSetup},
        {"another target: never uninstalled", "D:\\VMware\\", true, code, "",
         VMwareTargetSetupCommand("D:\\Q", "D:\\VMware\\")},
        {"the default folder in other letter case is another target",
         "c:\\program files (x86)\\vmware\\vmware workstation\\", false, "", "",
         "D:\\Q\\VMware14.exe /s /pass /v/qn REBOOT=Suppress EULAS_AGREED=1 "
         "INSTALLDIR=\"c:\\program files (x86)\\vmware\\vmware workstation\" ADDLOCAL=ALL"},
        {"no product code to uninstall", "", true, "", "", defaultSetup},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        VMwareInstallRequest request;
        request.installDir = "D:\\Q";
        // The same plain folder is used for both, so the expected texts need no quoting.
        request.quotedInstallDir = "D:\\Q";
        request.vmwareTargetDir = c.targetDir;
        request.uninstallFirst = c.uninstallFirst;
        request.productCode = c.productCode;
        const VMwareInstallPlan plan = PlanVMwareInstall(request);
        EXPECT_EQ(plan.uninstallCommand, c.uninstallCommand);
        EXPECT_EQ(plan.setupCommand, c.setupCommand);
    }
}

}  // namespace
