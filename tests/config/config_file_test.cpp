/*
 * Tests loading an INI file into the shared CIniInfoManager store and reading product details back
 * from it. Load turns LF into CRLF, writes the text into a per-test TempFolder and calls
 * LoadIniFile. Lookups then go through FindEntryByKey, FindSectionValue or ReadProductInfo. The
 * store is a process-wide singleton, so SetUp and TearDown empty it around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/config_file.h"
#include "config/ini_info_manager.h"
#include "tests/support/test_support.h"

namespace {

class ConfigFile : public ::testing::Test {
protected:
    void SetUp() override { store().ClearEntries(); }
    void TearDown() override { store().ClearEntries(); }

    static CIniInfoManager& store() { return CIniInfoManager::Instance(); }

    // Writes `text` (LF line ends) as a CRLF INI file and loads it.
    void Load(const std::string& text) {
        std::string crlf;
        // Putting '\r' before each '\n' turns "a\nb\n" into "a\r\nb\r\n", so the loader always
        // sees Windows line ends.
        for (char c : text) {
            if (c == '\n') crlf += '\r';
            crlf += c;
        }
        const std::string path = folder.File("info.ini");
        WriteFileBytes(path, crlf);
        LoadIniFile(path);
    }

    static CIniInfoData Find(const std::string& key) {
        CIniInfoData entry;
        EXPECT_TRUE(store().FindEntryByKey(key, entry)) << key;
        return entry;
    }

    TempFolder folder;
};

TEST_F(ConfigFile, TrimsKeysAndValuesAndKeepsFurtherEquals) {
    Load("[QUXLAN_INFO]\n"
         "NoModify\t\t= 1\t\n"
         "URLInfoAbout\t\t=\thttps://host/?a=b \n"
         "DisplayName\t= Quxlan苹果桌面版\n"
         "lonely\n");
    // Blanks and tabs on both sides of '=' are trimmed, a later '=' stays in the value, and a line
    // with no '=' becomes a key with an empty value that is not a number.
    const CIniInfoData noModify = Find("NoModify");
    EXPECT_EQ(noModify.value, "1");
    EXPECT_TRUE(noModify.isNumber);
    EXPECT_EQ(Find("URLInfoAbout").value, "https://host/?a=b");
    EXPECT_EQ(Find("DisplayName").value, "Quxlan苹果桌面版");
    const CIniInfoData lonely = Find("lonely");
    EXPECT_EQ(lonely.value, "");
    EXPECT_FALSE(lonely.isNumber);
}

TEST_F(ConfigFile, KeepsFileOrderAcrossSections) {
    Load("[A]\nshared = first\nx = 1\n[B]\nshared = second\n");
    // Both entries for shared are kept. A lookup by key alone gives the earlier one, and section
    // lookups must match case exactly.
    EXPECT_EQ(store().EntryCount(), 3u);
    const CIniInfoData shared = Find("shared");
    EXPECT_EQ(shared.section, "A");
    EXPECT_EQ(shared.value, "first");
    EXPECT_EQ(FindSectionValue("B", "shared"), "second");
    EXPECT_EQ(FindSectionValue("b", "shared"), "");
    EXPECT_EQ(FindSectionValue("B", "Shared"), "");
}

TEST_F(ConfigFile, ReadsSectionsLongerThanTheOriginalArea) {
    const std::string publisher(300, 'P');
    Load("[QUXLAN_INFO]\nRegeditKeyName = VERezodadod\nPublisher = " + publisher +
         "\nUninstallString = uninstall.exe\nURLInfoAbout = https://host\n");
    EXPECT_EQ(Find("Publisher").value, publisher);
    EXPECT_EQ(Find("UninstallString").value, "uninstall.exe");
    EXPECT_EQ(Find("URLInfoAbout").value, "https://host");
}

TEST_F(ConfigFile, ReadsMoreSectionNamesThanTheOriginalArea) {
    std::string text;
    // The count and the last section's value together show that none of the 200 sections is
    // dropped.
    constexpr int kSections = 200;  // about 4 KB of names
    for (int i = 0; i < kSections; ++i) {
        text += "[SECTION_NUMBER_" + std::to_string(i) + "]\nkey" + std::to_string(i) + " = " +
                std::to_string(i) + "\n";
    }
    Load(text);
    EXPECT_EQ(store().EntryCount(), static_cast<std::size_t>(kSections));
    EXPECT_EQ(FindSectionValue("SECTION_NUMBER_199", "key199"), "199");
}

TEST_F(ConfigFile, MissingFileLeavesStoreEmpty) {
    LoadIniFile(folder.File("absent.ini"));
    EXPECT_EQ(store().EntryCount(), 0u);
}

TEST_F(ConfigFile, ProductInfoTakesKeysWhereverTheyStand) {
    Load("[OTHER]\nDisplayIcon = first.exe\n"
         "[QUXLAN_INFO]\nRegeditKeyName = VERezodadod\nDisplayIcon = VERezodadod.exe\n"
         "[VMWARE_INS_PACKAGE_VERSION]\nversion = 1\nVersion = 14.1.2\n");
    // Keys are found by name in any section, so DisplayIcon comes from [OTHER] and the lowercase
    // version is skipped. The stale displayName is cleared because no key fills it.
    ProductInfo product;
    product.displayName = "stale";
    ReadProductInfo(product);
    EXPECT_EQ(product.uninstallKeyName, "VERezodadod");
    EXPECT_EQ(product.productExeName, "first.exe");
    EXPECT_EQ(product.displayName, "");
    EXPECT_EQ(product.uninstallerName, "");
    EXPECT_EQ(product.packageVMwareVersion, "14.1.2");
}

}  // namespace
