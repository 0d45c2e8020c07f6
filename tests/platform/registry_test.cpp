/*
 * Tests how the uninstall entry is written from the QUXLAN_INFO entries of the INI manager into an
 * HKLM uninstall key, how size, location and date are added afterwards, and how later runs read
 * DisplayIcon back to find the previous folder or to decide that the product is installed. The
 * UninstallEntry fixture clears the process-wide INI manager before and after each test. Each test
 * configures entries, calls WriteUninstallEntry with the name of its own ScopedUninstallKey, and
 * reads the values back through the registry API. A second fixture checks the per-user
 * compatibility Persisted value and removes whatever keys it had to create.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>

#include "actions/compatibility_flag.h"
#include "actions/install_journal.h"
#include "actions/uninstall_entry.h"
#include "actions/uninstall_entry_facts.h"
#include "app/product_checks.h"
#include "config/ini_info_manager.h"
#include "config/install_location.h"
#include "config/uninstall_key.h"
#include "platform/unique_reg_key.h"
#include "tests/platform/registry_fixture.h"
#include "tests/support/test_support.h"

namespace {

// The install folder passed to WriteUninstallEntry; the expected path values are this folder, a
// backslash and the configured file name.
const std::string kInstallDir = "C:\\Program Files (x86)\\VERezodadod";

class UninstallEntry : public ::testing::Test {
protected:
    // The manager is a single shared instance, so entries from one test would otherwise stay for
    // the next.
    void SetUp() override { CIniInfoManager::Instance().ClearEntries(); }
    void TearDown() override { CIniInfoManager::Instance().ClearEntries(); }

    // Every entry goes into QUXLAN_INFO; the tests show that entries under another section, such
    // as Stray under OTHER, are not written.
    void Configure(const char* key, const char* value) {
        CIniInfoManager::Instance().AddEntry("QUXLAN_INFO", key, value);
    }
    // Reads from HKLM at the fixture key's path; a view of 0 adds no WOW64 flag, so the process's
    // default registry view is used.
    RegistryValue Read(const char* name, REGSAM view = 0) const {
        return ReadRegistryValue(HKEY_LOCAL_MACHINE, key.Path(), name, view);
    }

    // WriteUninstallEntry is given only key.Name(), not the full path; Path() is used for reading
    // back.
    ScopedUninstallKey key;
    // Receives the DisplayName the writer used, and stays empty when nothing is written.
    std::string displayNameCopy;
    CInstallJournal journal;  // in memory only
};

// Traces the type rule: "42" becomes DWORD 42, "4.2" becomes DWORD 4, "-1" wraps to DWORD
// 4294967295 (0xFFFFFFFF), while "42abc" and "1.1.17.2108" stay text. DisplayIcon and
// UninstallString are joined to the install folder, and UninstallString is also quoted. The second
// DisplayName replaces the first, and RegeditKeyName names the key rather than becoming a value.
TEST_F(UninstallEntry, WritesEachEntryByTheNumberRule) {
    Configure("RegeditKeyName", key.Name().c_str());
    Configure("DisplayIcon", "VERezodadod.exe");
    Configure("DisplayName", "First");
    Configure("DisplayVersion", "1.1.17.2108");
    Configure("Answer", "42");
    Configure("Fraction", "4.2");
    Configure("Mixed", "42abc");
    Configure("Negative", "-1");
    Configure("UninstallString", "uninstall.exe");
    Configure("DisplayName", "Quxlan苹果桌面版");
    CIniInfoManager::Instance().AddEntry("OTHER", "Stray", "1");

    WriteUninstallEntry(key.Name(), kInstallDir, displayNameCopy, journal);

    const struct {
        const char* name;
        RegistryValue value;
    } expected[] = {
        {"DisplayIcon", TextValue(kInstallDir + "\\VERezodadod.exe")},
        {"UninstallString", TextValue("\"" + kInstallDir + "\\uninstall.exe\"")},
        {"DisplayName", TextValue("Quxlan苹果桌面版")},
        {"DisplayVersion", TextValue("1.1.17.2108")},
        {"Answer", DwordValue(42)},
        {"Fraction", DwordValue(4)},
        {"Mixed", TextValue("42abc")},
        {"Negative", DwordValue(4294967295u)},
        {"RegeditKeyName", RegistryValue()},
        {"Stray", RegistryValue()},
    };
    // The entry name is streamed into each failure so that a failing row can be identified; an
    // expected RegistryValue() means the value must be absent.
    for (const auto& e : expected) EXPECT_EQ(Read(e.name), e.value) << e.name;
    // The copy holds the last configured DisplayName, with its multibyte text unchanged.
    EXPECT_EQ(displayNameCopy, "Quxlan苹果桌面版");
}

// The value is found through KEY_WOW64_64KEY under WOW6432Node, and the key's own path does not
// exist in the 64-bit view, so the writer uses the 32-bit view of HKLM.
TEST_F(UninstallEntry, LandsInThe32BitView) {
    Configure("DisplayName", "Quxlan");
    WriteUninstallEntry(key.Name(), kInstallDir, displayNameCopy, journal);

    const std::string redirected =
        "SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + key.Name();
    EXPECT_EQ(ReadRegistryValue(HKEY_LOCAL_MACHINE, redirected, "DisplayName", KEY_WOW64_64KEY),
              TextValue("Quxlan"));
    EXPECT_FALSE(RegistryKeyExists(HKEY_LOCAL_MACHINE, key.Path(), KEY_WOW64_64KEY));
}

// Configured values replace existing ones, while a value the writer is not given ("Kept")
// survives, so the key is not emptied first.
TEST_F(UninstallEntry, OverwritesItsValuesAndKeepsOthers) {
    key.SetText("DisplayName", "old");
    key.SetText("Kept", "kept");
    Configure("DisplayName", "new");
    WriteUninstallEntry(key.Name(), kInstallDir, displayNameCopy, journal);
    EXPECT_EQ(Read("DisplayName"), TextValue("new"));
    EXPECT_EQ(Read("Kept"), TextValue("kept"));
}

// "2108" is all digits, yet UninstallString is still written as quoted text joined to the folder.
TEST_F(UninstallEntry, PathValuesStayTextsWhateverTheirFileName) {
    Configure("UninstallString", "2108");
    WriteUninstallEntry(key.Name(), kInstallDir, displayNameCopy, journal);
    EXPECT_EQ(Read("UninstallString"), TextValue("\"" + kInstallDir + "\\2108\""));
}

// With no QUXLAN_INFO entries the key is still created, but it holds no DisplayName and the copy
// stays empty.
TEST_F(UninstallEntry, MissingSectionCreatesAnEmptyKey) {
    CIniInfoManager::Instance().AddEntry("OTHER", "DisplayName", "elsewhere");
    WriteUninstallEntry(key.Name(), kInstallDir, displayNameCopy, journal);
    EXPECT_TRUE(RegistryKeyExists(HKEY_LOCAL_MACHINE, key.Path()));
    EXPECT_FALSE(Read("DisplayName").found);
    EXPECT_TRUE(displayNameCopy.empty());
}

TEST_F(UninstallEntry, EmptyKeyNameWritesNothingIntoTheUninstallRoot) {
    // The process id in the marker name keeps test programs that run side by side from sharing one
    // marker value.
    const std::string marker = "QXTestMarker-" + std::to_string(GetCurrentProcessId());
    Configure(marker.c_str(), "1");
    Configure("DisplayName", "Quxlan");
    WriteUninstallEntry("", kInstallDir, displayNameCopy, journal);
    const std::string root = UninstallKeyPath("");
    EXPECT_FALSE(ReadRegistryValue(HKEY_LOCAL_MACHINE, root, marker).found);
    EXPECT_TRUE(displayNameCopy.empty());
    // Deletes the marker in case it was written, so that a failing run does not leave it in the
    // uninstall root.
    RegDeleteKeyValueA(HKEY_LOCAL_MACHINE, root.c_str(), marker.c_str());
}

// The DisplayIcon written from the install folder is read back by FindPreviousInstall as that
// folder, and ChooseDefaultInstallFolder keeps the folder as the default.
TEST_F(UninstallEntry, NextRunFindsTheFolderAgain) {
    Configure("DisplayIcon", "VERezodadod.exe");
    WriteUninstallEntry(key.Name(), kInstallDir, displayNameCopy, journal);
    const std::string previous = FindPreviousInstall(key.Name());
    EXPECT_EQ(previous, kInstallDir);
    EXPECT_EQ(ChooseDefaultInstallFolder(previous), kInstallDir);
}

TEST_F(UninstallEntry, FactsGiveSizeLocationAndDate) {
    TempFolder folder;
    // A Chinese folder name: the walk and the values go through the wide API.
    const std::string inner = folder.File("目录");
    ASSERT_TRUE(CreateDirectoryA(inner.c_str(), nullptr));
    // The files hold 1 + 2048 = 2049 bytes in total; placing two.bin in the subfolder shows that
    // the size walk is recursive.
    WriteFileBytes(folder.File("one.bin"), "x");
    WriteFileBytes(inner + "\\two.bin", std::string(2048, 'y'));
    Configure("DisplayName", "Quxlan");
    WriteUninstallEntry(key.Name(), folder.Path(), displayNameCopy, journal);
    WriteUninstallEntryFacts(key.Name(), folder.Path(), journal);

    SYSTEMTIME today = {};
    GetLocalTime(&today);
    char date[16] = {};
    // InstallDate is expected as eight digits in YYYYMMDD order, taken from the local date.
    std::snprintf(date, sizeof date, "%04u%02u%02u", today.wYear, today.wMonth, today.wDay);
    EXPECT_EQ(Read("EstimatedSize"), DwordValue(3));  // 2049 bytes, rounded up
    EXPECT_EQ(Read("InstallLocation"), TextValue(folder.Path()));
    EXPECT_EQ(Read("InstallDate"), TextValue(date));
    EXPECT_EQ(Read("DisplayName"), TextValue("Quxlan"));
}

// Without a prior WriteUninstallEntry, the facts writer does not create the key.
TEST_F(UninstallEntry, FactsNeedTheEntry) {
    WriteUninstallEntryFacts(key.Name(), kInstallDir, journal);
    EXPECT_FALSE(RegistryKeyExists(HKEY_LOCAL_MACHINE, key.Path()));
}

// 1025 bytes gives 2 KiB because counts round up. 0x3FFFFFFFFFF bytes is 2^42 - 1, which rounds up
// to 2^32 KiB; that is one more than a DWORD holds, so the result stays at 0xFFFFFFFF.
TEST(EstimatedSize, RoundsUpToWholeKiBAndSaturates) {
    const struct {
        unsigned long long bytes;
        unsigned long kib;
    } cases[] = {{0, 0}, {1, 1}, {1024, 1}, {1025, 2}, {0x3FFFFFFFFFFull, 0xFFFFFFFFul},
                 {0xFFFFFFFFFFFFFull, 0xFFFFFFFFul}};
    for (const auto& c : cases) EXPECT_EQ(EstimatedSizeKiB(c.bytes), c.kib) << c.bytes;
}

// Gives the text with its terminating NUL, the byte form that SetText writes for REG_SZ.
std::string Bytes(const std::string& text) { return std::string(text.c_str(), text.size() + 1); }

// One raw DisplayIcon value together with the folder FindPreviousInstall must give for it.
struct DisplayIconCase {
    const char* name;
    DWORD type;
    std::string bytes;
    std::string folder;
};

// The folder is the text before the last backslash ("C:\VERezodadod.exe" gives "C:"), or the whole
// text when there is no backslash, and %ProgramFiles% is not expanded. Data without a NUL, a
// DWORD, empty data and data over 1024 bytes all give "".
TEST(FindPreviousInstall, TakesTheFolderOfAReadableDisplayIcon) {
    const DisplayIconCase cases[] = {
        {"other drive", REG_SZ, Bytes("E:\\Apps\\VERezodadod\\VERezodadod.exe"),
         "E:\\Apps\\VERezodadod"},
        {"drive root", REG_SZ, Bytes("C:\\VERezodadod.exe"), "C:"},
        {"no backslash", REG_SZ, Bytes("VERezodadod.exe"), "VERezodadod.exe"},
        {"not expanded", REG_EXPAND_SZ, Bytes("%ProgramFiles%\\Q\\VERezodadod.exe"),
         "%ProgramFiles%\\Q"},
        {"chinese folder", REG_SZ, Bytes("D:\\软件\\VERezodadod.exe"), "D:\\软件"},
        {"no terminating NUL", REG_SZ, "E:\\Apps\\VERezodadod\\VERezodadod.exe", ""},
        {"DWORD", REG_DWORD, std::string("\x05\0\0\0", 4), ""},
        {"empty", REG_SZ, Bytes(""), ""},
        {"zero length", REG_SZ, "", ""},
        {"longer than 1024 bytes", REG_SZ, Bytes("C:\\" + std::string(1100, 'a') + "\\x.exe"),
         ""},
    };
    for (const DisplayIconCase& c : cases) {
        // A fresh key for each case keeps the values of one case out of the next.
        ScopedUninstallKey key;
        key.SetValue("DisplayIcon", c.type, c.bytes);
        EXPECT_EQ(FindPreviousInstall(key.Name()), c.folder) << c.name;
    }
}

// Both a missing DisplayIcon in an absent key and one missing beside other values give an empty
// folder.
TEST(FindPreviousInstall, NothingRegistered) {
    ScopedUninstallKey key;
    EXPECT_EQ(FindPreviousInstall(key.Name()), "");
    key.SetText("DisplayName", "no icon");
    EXPECT_EQ(FindPreviousInstall(key.Name()), "");
}

// One key is rewritten step by step. A DisplayIcon naming an existing folder also counts, but the
// same existing file path stored without its terminating NUL does not.
TEST(IsProductInstalled, NeedsAnIconThatExists) {
    TempFolder folder;
    const std::string icon = folder.File("VERezodadod.exe");
    WriteFileBytes(icon, "MZ");

    ScopedUninstallKey key;
    EXPECT_FALSE(IsProductInstalled(key.Name())) << "no key";
    key.SetText("DisplayIcon", icon);
    EXPECT_TRUE(IsProductInstalled(key.Name())) << "existing file";
    key.SetText("DisplayIcon", folder.Path());
    EXPECT_TRUE(IsProductInstalled(key.Name())) << "existing folder";
    key.SetValue("DisplayIcon", REG_SZ, icon);
    EXPECT_FALSE(IsProductInstalled(key.Name())) << "no terminating NUL";
    key.SetText("DisplayIcon", folder.File("absent.exe"));
    EXPECT_FALSE(IsProductInstalled(key.Name())) << "missing file";
    key.SetText("DisplayIcon", "");
    EXPECT_FALSE(IsProductInstalled(key.Name())) << "empty";
}

// The compatibility key, created for the test when it is missing and removed
// again with whatever the test created.
class PersistedKey : public ::testing::Test {
protected:
    // The per-user key under HKCU that MarkCompatibilityPersisted writes into.
    static constexpr char kPath[] =
        "Software\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\"
        "Compatibility Assistant\\Persisted";

    void SetUp() override {
        char path[MAX_PATH] = {};
        GetModuleFileNameA(nullptr, path, MAX_PATH);
        // The test program's full path, which is the value name MarkCompatibilityPersisted is
        // expected to write.
        ownPath = path;
    }
    void TearDown() override {
        // Removes the value first; when CreateKey made keys, the whole tree from the outermost
        // created key is then deleted, so keys that existed before stay.
        RegDeleteKeyValueA(HKEY_CURRENT_USER, kPath, ownPath.c_str());
        if (!createdFrom.empty()) RegDeleteTreeA(HKEY_CURRENT_USER, createdFrom.c_str());
    }

    void CreateKey() {
        // Remember the outermost key that did not exist, to remove it after.
        const std::string path = kPath;
        // Checks each prefix ending before a backslash ("Software", then "Software\Microsoft", and
        // so on). When find gives npos, substr takes the whole path, and the loop stops after that
        // check or at the first missing prefix.
        for (std::string::size_type end = 0; end != std::string::npos && createdFrom.empty();) {
            end = path.find('\\', end + 1);
            const std::string prefix = path.substr(0, end);
            if (!RegistryKeyExists(HKEY_CURRENT_USER, prefix)) createdFrom = prefix;
        }
        // Only the key's existence matters; UniqueRegKey closes the handle at the end of scope.
        UniqueRegKey key;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kPath, 0, nullptr, 0, KEY_WRITE, nullptr,
                                  key.Receive(), nullptr),
                  ERROR_SUCCESS);
    }

    std::string ownPath;
    std::string createdFrom;
};

// With the key present, the value named after this executable must be DWORD 1.
TEST_F(PersistedKey, WritesTheOwnPathAsDword1) {
    CreateKey();
    EXPECT_TRUE(MarkCompatibilityPersisted());
    EXPECT_EQ(ReadRegistryValue(HKEY_CURRENT_USER, kPath, ownPath), DwordValue(1));
}

TEST_F(PersistedKey, DoesNotCreateAMissingKey) {
    // Where the key already exists, its absence cannot be tested without deleting a key of the
    // user's.
    if (RegistryKeyExists(HKEY_CURRENT_USER, kPath)) GTEST_SKIP() << "the key exists here";
    EXPECT_FALSE(MarkCompatibilityPersisted());
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, kPath));
}

}  // namespace
