/*
 * Tests for the extraction work folder: its path on the temp drive's root, and PrepareWorkFolder
 * writing the embedded library and info.ini there and loading the ini into the CIniInfoManager
 * singleton and a ProductInfo. They also cover overwriting on a second run, RemoveWorkFolder
 * deleting leftovers while keeping a file still open, and the cases in which WriteResourceToFile
 * refuses to write. The folder path and the singleton are shared by all tests, so the fixture
 * clears both before and after each test.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "actions/unique_handle.h"
#include "startup/ini_info_manager.h"
#include "startup/resource_file.h"
#include "startup/resource_ids.h"
#include "startup/work_folder.h"
#include "tests/unit/test_resource_ids.h"
#include "tests/unit/test_support.h"

namespace {

// Reads the raw bytes of a resource in the test program itself, the null module; a missing
// resource gives an empty string. These bytes are what written files are compared against.
std::string ResourceBytes(int id, const char* type) {
    HRSRC resource = FindResourceA(nullptr, MAKEINTRESOURCEA(id), type);
    if (resource == nullptr) return std::string();
    const auto* bytes = static_cast<const char*>(LockResource(LoadResource(nullptr, resource)));
    return std::string(bytes, SizeofResource(nullptr, resource));
}

bool FolderExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

class WorkFolder : public ::testing::Test {
protected:
    // Removing the folder first clears what an earlier crashed run may have left behind.
    void SetUp() override {
        CIniInfoManager::Instance().ClearEntries();
        RemoveWorkFolder();
    }
    void TearDown() override {
        RemoveWorkFolder();
        CIniInfoManager::Instance().ClearEntries();
    }

    std::string folder;
    ProductInfo product;
};

TEST_F(WorkFolder, IsTheTempDriveRootPlusQxextract) {
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    // With a temporary path such as "C:\Temp\", the first three characters "C:\" give
    // "C:\qxextract".
    EXPECT_EQ(WorkFolderPath(), std::string(temp, 3) + "qxextract");
}

TEST_F(WorkFolder, PrepareWritesBothFilesAndLoadsTheShippedConfiguration) {
    PrepareWorkFolder(folder, product);

    EXPECT_EQ(folder, WorkFolderPath());
    EXPECT_EQ(ReadFileBytes(folder + "\\7zTmp.dll"),
              ResourceBytes(IDR_ARCHIVE_LIBRARY, "EXEDLL"));
    EXPECT_EQ(ReadFileBytes(folder + "\\info.ini"), ResourceBytes(IDR_INFO_INI, "INI"));

    EXPECT_EQ(product.uninstallKeyName, "VERezodadod");
    EXPECT_EQ(product.productExeName, "VERezodadod.exe");
    EXPECT_EQ(product.displayName, "Quxlan苹果桌面版");
    EXPECT_EQ(product.uninstallerName, "uninstall.exe");
    EXPECT_EQ(product.packageVMwareVersion, "14.1.2");

    EXPECT_EQ(FindSectionValue("OFFSET_FLAG", "flag"), "QX7zOffset");
    EXPECT_EQ(FindSectionValue("MIN_INSTALL_SPACE", "size_GB"), "1");
    EXPECT_EQ(FindSectionValue("AUTO_RUN", "AutoRunName1"), "DIDazuviDuru.exe");
    // Only the start of the list is compared, so entries after the first two may change freely.
    EXPECT_EQ(FindSectionValue("KILL_PROGRESS", "Progress").substr(0, 31),
              "VERezodadod.exe;VirtualBox.exe;");
    std::vector<const CIniInfoData*> quxlanInfo;
    CIniInfoManager::Instance().GetSectionEntries("QUXLAN_INFO", quxlanInfo);
    // The 11 entries keep the file's order, which the first and last keys pin.
    ASSERT_EQ(quxlanInfo.size(), 11u);
    EXPECT_EQ(quxlanInfo.front()->key, "RegeditKeyName");
    EXPECT_EQ(quxlanInfo.back()->key, "URLInfoAbout");
    CIniInfoData noModify;
    // The key is found without naming a section, and the value "1" is flagged as a number.
    ASSERT_TRUE(CIniInfoManager::Instance().FindEntryByKey("NoModify", noModify));
    EXPECT_EQ(noModify.value, "1");
    EXPECT_TRUE(noModify.isNumber);
}

TEST_F(WorkFolder, SecondRunOverwritesBothFiles) {
    PrepareWorkFolder(folder, product);
    WriteFileBytes(folder + "\\7zTmp.dll", "stale library, longer than nothing");
    WriteFileBytes(folder + "\\info.ini", "[STALE]\r\nkey=value\r\n");
    // The entries are cleared before the second run; an empty STALE lookup afterwards shows that
    // the ini was read again from the rewritten file, not from the stale one.
    CIniInfoManager::Instance().ClearEntries();

    PrepareWorkFolder(folder, product);

    EXPECT_EQ(ReadFileBytes(folder + "\\7zTmp.dll"),
              ResourceBytes(IDR_ARCHIVE_LIBRARY, "EXEDLL"));
    EXPECT_EQ(ReadFileBytes(folder + "\\info.ini"), ResourceBytes(IDR_INFO_INI, "INI"));
    EXPECT_EQ(FindSectionValue("STALE", "key"), "");
    EXPECT_EQ(product.displayName, "Quxlan苹果桌面版");
}

TEST_F(WorkFolder, RemoveDeletesTheFolderWithAnythingLeftInside) {
    PrepareWorkFolder(folder, product);
    CreateDirectoryA((folder + "\\left").c_str(), nullptr);
    WriteFileBytes(folder + "\\left\\over.txt", "x");

    RemoveWorkFolder();

    EXPECT_FALSE(FolderExists(folder));
}

TEST_F(WorkFolder, RemoveKeepsALibraryStillInUse) {
    PrepareWorkFolder(folder, product);
    {
        // Opening the file with read sharing only and no delete sharing makes its deletion fail
        // while this handle lives.
        UniqueHandle inUse(CreateFileA((folder + "\\7zTmp.dll").c_str(), GENERIC_READ,
                                       FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(inUse);
        // RemoveWorkFolder still deletes what it can, info.ini here, and leaves the busy library
        // in place.
        RemoveWorkFolder();
        EXPECT_TRUE(FileExists(folder + "\\7zTmp.dll"));
        EXPECT_FALSE(FileExists(folder + "\\info.ini"));
    }
    // Once the handle is closed at the end of the scope, a second call removes the rest, folder
    // included.
    RemoveWorkFolder();
    EXPECT_FALSE(FolderExists(folder));
}

struct ResourceCase {
    const char* name;
    int id;
    const char* type;
    // When set, the target is a subfolder of the temporary folder that is never created.
    bool inMissingFolder;
    bool written;
};

class WriteResource : public ::testing::TestWithParam<ResourceCase> {};

// A file appears only for a resource found with both the given id and type, with a non-empty body,
// written into a folder that exists; TempFolder deletes everything afterwards.
TEST_P(WriteResource, WritesOnlyWholeNonEmptyResources) {
    const ResourceCase& c = GetParam();
    TempFolder temp;
    const std::string target = c.inMissingFolder ? temp.File("absent") : temp.Path();
    EXPECT_EQ(WriteResourceToFile(target, "out.bin", c.id, c.type), c.written);
    EXPECT_EQ(FileExists(target + "\\out.bin"), c.written);
    if (c.written) {
        EXPECT_EQ(ReadFileBytes(target + "\\out.bin"), ResourceBytes(c.id, c.type));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WriteResource,
    ::testing::Values(ResourceCase{"Present", IDR_INFO_INI, "INI", false, true},
                      ResourceCase{"MissingId", 999, "INI", false, false},
                      ResourceCase{"WrongType", IDR_INFO_INI, "EXEDLL", false, false},
                      ResourceCase{"Empty", IDR_TEST_EMPTY, "EMPTY", false, false},
                      ResourceCase{"FolderMissing", IDR_INFO_INI, "INI", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
