/*
 * Exercises the uninstaller's removal steps against real folders and registry keys. A fixture
 * makes an install folder and a sibling whose name shares its prefix. Expand turns "%I%", "%O%",
 * "%D%" and "%P%" in each case's pattern into real locations, so one table of cases can check path
 * scope, set-aside names, link places, and the removal of listed files, folders and registry
 * entries. Each removal call fills a RemovalTally with removed and kept counts and the failed
 * paths. The file and registry cases expect their callback once per listed entry.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include "actions/installed_files_removal.h"
#include "actions/installed_folders_removal.h"
#include "actions/registry_cleanup.h"
#include "actions/removal_scope.h"
#include "config/uninstall_key.h"
#include "platform/ansi_text.h"
#include "platform/shell_folders.h"
#include "tests/platform/registry_fixture.h"
#include "tests/support/test_support.h"

namespace {

std::wstring Wide(const std::string& text) { return WidenAnsi(text); }

bool FolderExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    // The attribute check comes first because INVALID_FILE_ATTRIBUTES has every bit set, the
    // directory bit included.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Replaces every "%I%" with the install folder, "%O%" with a folder beside
// it, "%D%" with the user's desktop and "%P%" with the start menu's programs.
std::string Expand(std::string text, const std::string& install, const std::string& outside) {
    const std::pair<std::string, std::string> marks[] = {
        {"%I%", install},
        {"%O%", outside},
        {"%D%", SpecialFolderPath(CSIDL_DESKTOPDIRECTORY)},
        {"%P%", SpecialFolderPath(CSIDL_PROGRAMS)}};
    for (const auto& [mark, folder] : marks) {
        // Searching resumes after the inserted folder, so a folder that itself contained a mark is
        // neither replaced again nor looped on. For example, "%I%\a.txt" with install C:\T\Quxlan
        // App gives C:\T\Quxlan App\a.txt.
        for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
            text.replace(at, mark.size(), folder);
            at += folder.size();
        }
    }
    return text;
}

// An install folder and a folder beside it, in a fresh temporary folder.
class RemovalFixture : public ::testing::Test {
protected:
    void SetUp() override {
        install = root.File("Quxlan App");
        // "Quxlan App" is a text prefix of "Quxlan App2", so a plain prefix comparison would count
        // this sibling as inside the install folder.
        outside = root.File("Quxlan App2");
        ASSERT_TRUE(CreateDirectoryA(install.c_str(), nullptr));
        ASSERT_TRUE(CreateDirectoryA(outside.c_str(), nullptr));
    }
    std::string At(const std::string& pattern) const { return Expand(pattern, install, outside); }

    TempFolder root;
    std::string install;
    std::string outside;
};

// ---------------------------------------------------------------- scope

struct ScopeCase {
    const char* path;
    // Passed through to LiesInsideFolder; the cases show that the install folder itself counts as
    // inside only when this is true.
    bool folderItself;
    bool inside;
};

class RemovalScope : public RemovalFixture, public ::testing::WithParamInterface<ScopeCase> {};

TEST_P(RemovalScope, TellsWhatLiesInTheInstallFolder) {
    const ScopeCase& scope = GetParam();
    // The expanded path is streamed on failure, so the message shows the real path rather than the
    // pattern.
    EXPECT_EQ(LiesInsideFolder(Wide(At(scope.path)), Wide(install), scope.folderItself),
              scope.inside)
        << At(scope.path);
}

// The cases expect forward or doubled slashes and letter case not to matter, ".." steps to be
// resolved before judging, and an empty or relative path never to lie inside.
INSTANTIATE_TEST_SUITE_P(
    Paths, RemovalScope,
    ::testing::Values(ScopeCase{"%I%\\a.txt", false, true}, ScopeCase{"%I%\\sub\\b.txt", false, true},
                      ScopeCase{"%I%//sub\\\\b.txt", false, true},   // doubled and forward slashes
                      ScopeCase{"%I%\\SUB\\B.TXT", false, true},     // letter case
                      ScopeCase{"%I%", false, false}, ScopeCase{"%I%", true, true},
                      ScopeCase{"%I%\\", true, true},
                      ScopeCase{"%O%\\a.txt", false, false},          // a sibling sharing the prefix
                      ScopeCase{"%I%\\..\\a.txt", false, false},      // climbing out
                      ScopeCase{"%I%\\sub\\..\\..\\Quxlan App2\\a.txt", false, false},
                      ScopeCase{"C:\\windows\\system32\\kernel32.dll", false, false},
                      ScopeCase{"", false, false}, ScopeCase{"a.txt", false, false}));

struct SetAsideCase {
    const char* path;
    bool setAside;
    bool linkPlace;
};

class SetAsideNames : public RemovalFixture, public ::testing::WithParamInterface<SetAsideCase> {};

TEST_P(SetAsideNames, AreTheInstallersOwn) {
    const SetAsideCase& item = GetParam();
    const std::wstring path = Wide(At(item.path));
    EXPECT_EQ(IsSetAside(path), item.setAside);
    EXPECT_EQ(IsOurLinkPlace(path), item.linkPlace);
}

// A set-aside name ends in a dot, one or more digits and ".qxold" in any letter case; a missing or
// non-digit number does not count. Link places are a .lnk directly on the desktop or directly in
// the user's Programs\VERezodadod, also when set aside, but not in a desktop subfolder or beside
// the install folder.
INSTANTIATE_TEST_SUITE_P(
    Names, SetAsideNames,
    ::testing::Values(SetAsideCase{"%I%\\a.dll.1.qxold", true, false},
                      SetAsideCase{"%I%\\a.dll.12.QXOLD", true, false},
                      SetAsideCase{"%I%\\a.dll.qxold", false, false},
                      SetAsideCase{"%I%\\a.dll.x1.qxold", false, false},
                      SetAsideCase{"%D%\\QxTest.lnk", false, true},
                      SetAsideCase{"%D%//QxTest.lnk", false, true},
                      SetAsideCase{"%D%\\QxTest.lnk.3.qxold", true, true},
                      SetAsideCase{"%D%\\QxTest.txt.3.qxold", true, false},
                      SetAsideCase{"%D%\\sub\\QxTest.lnk", false, false},
                      SetAsideCase{"%P%\\VERezodadod\\QxTest.lnk", false, true},
                      SetAsideCase{"%O%\\QxTest.lnk", false, false}));

// ---------------------------------------------------------------- files

struct FileCase {
    const char* name;
    const char* listed;      // the path the journal gives
    const char* made;        // what lies there beforehand: "file", "readonly", "folder" or ""
    bool remains;            // whether something is still at the path afterwards
    // The expected RemovalTally: removed, kept, and the size of failed.
    int removed, kept, failed;
};

class InstalledFiles : public RemovalFixture, public ::testing::WithParamInterface<FileCase> {};

TEST_P(InstalledFiles, GoOnlyInsideTheInstallFolder) {
    const FileCase& item = GetParam();
    const std::string path = At(item.listed);
    // Made for every case so that the paths under sub can be created.
    ASSERT_TRUE(CreateDirectoryA((install + "\\sub").c_str(), nullptr));
    const std::string made = item.made;
    if (made == "file" || made == "readonly") WriteFileBytes(path, "ours");
    if (made == "readonly") {
        ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
    }
    if (made == "folder") {
        ASSERT_TRUE(CreateDirectoryA(path.c_str(), nullptr));
        WriteFileBytes(path + "\\user.txt", "the user's");
    }
    // A file missing from the list, which must survive every case.
    WriteFileBytes(install + "\\user notes.txt", "the user's");

    RemovalTally tally;
    int told = 0;
    // The uninstaller's own path is passed as an exclusion; the TheUninstallerItself case expects
    // it to be neither removed nor counted.
    RemoveInstalledFiles({Wide(path)}, Wide(install), {Wide(install + "\\uninstall.exe")}, tally,
                         [&told] { ++told; });

    EXPECT_EQ(GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES, item.remains);
    EXPECT_EQ(tally.removed, item.removed);
    EXPECT_EQ(tally.kept, item.kept);
    EXPECT_EQ(static_cast<int>(tally.failed.size()), item.failed);
    // There is one listed entry, so the callback is expected exactly once, whatever the outcome.
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(FileExists(install + "\\user notes.txt"));
    // A leftover file is deleted here; a leftover folder is left in place.
    if (item.remains && made != "folder") DeleteFileA(path.c_str());
}

// A file already missing counts as removed and a read-only one is still removed. A path that now
// holds a folder is kept. A path outside the install folder is kept too, unless it is a set-aside
// link in a link place.
INSTANTIATE_TEST_SUITE_P(
    Items, InstalledFiles,
    ::testing::Values(
        FileCase{"InTheFolder", "%I%\\a.txt", "file", false, 1, 0, 0},
        FileCase{"InASubFolder", "%I%\\sub\\b.txt", "file", false, 1, 0, 0},
        FileCase{"ReadOnly", "%I%\\sub\\c.ini", "readonly", false, 1, 0, 0},
        FileCase{"AlreadyGone", "%I%\\gone.txt", "", false, 1, 0, 0},
        FileCase{"AFolderNow", "%I%\\sub\\was a file", "folder", true, 0, 1, 0},
        FileCase{"BesideTheFolder", "%O%\\a.txt", "file", true, 0, 1, 0},
        FileCase{"ClimbingOut", "%I%\\..\\Quxlan App2\\a.txt", "file", true, 0, 1, 0},
        FileCase{"TheUninstallerItself", "%I%\\uninstall.exe", "file", true, 0, 0, 0},
        FileCase{"SetAsideInTheFolder", "%I%\\sub\\old.dll.1.qxold", "file", false, 1, 0, 0},
        FileCase{"SetAsideLink", "%D%\\QxTest.lnk.1.qxold", "file", false, 1, 0, 0},
        FileCase{"SetAsideOtherOnTheDesktop", "%D%\\QxTest.txt.1.qxold", "file", true, 0, 1, 0},
        FileCase{"LinkListedAsAFile", "%D%\\QxTest.lnk", "file", true, 0, 1, 0}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

TEST_F(RemovalFixture, AFileHeldOpenIsCountedAsFailedAndTheRestGoes) {
    WriteFileBytes(install + "\\held.dll", "ours");
    WriteFileBytes(install + "\\free.dll", "ours");
    // Share mode 0 blocks any other open, deletion included, until the handle is closed after the
    // call.
    const HANDLE held = CreateFileA((install + "\\held.dll").c_str(), GENERIC_READ, 0, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    RemovalTally tally;
    // No exclusions and no callback; the held file is expected in failed while free.dll still
    // goes.
    RemoveInstalledFiles({Wide(install + "\\held.dll"), Wide(install + "\\free.dll")}, Wide(install),
                         {}, tally, nullptr);
    CloseHandle(held);
    EXPECT_TRUE(FileExists(install + "\\held.dll"));
    EXPECT_FALSE(FileExists(install + "\\free.dll"));
    ASSERT_EQ(tally.failed.size(), 1u);
    EXPECT_EQ(tally.failed[0], Wide(install + "\\held.dll"));
}

// ---------------------------------------------------------------- folders

TEST_F(RemovalFixture, FoldersGoOnlyWhenEmptyWhateverTheListOrder) {
    for (const char* folder : {"\\a", "\\a\\b", "\\c", "\\c\\d", "\\e"}) {
        ASSERT_TRUE(CreateDirectoryA((install + folder).c_str(), nullptr));
    }
    WriteFileBytes(install + "\\c\\d\\user.txt", "the user's");
    ASSERT_TRUE(CreateDirectoryA((outside + "\\x").c_str(), nullptr));
    // Parents first, as they were made; one child listed before its parent;
    // one folder beside the install folder.
    const std::vector<std::wstring> listed = {
        Wide(install), Wide(install + "\\a"), Wide(install + "\\c\\d"), Wide(install + "\\c"),
        Wide(install + "\\a\\b"), Wide(install + "\\e"), Wide(outside + "\\x")};
    RemovalTally tally;
    // The list puts c\d before c and a before a\b. Because a is expected to go anyway, removal
    // cannot depend on list order alone.
    RemoveEmptyInstalledFolders(listed, Wide(install), tally, nullptr);

    EXPECT_FALSE(FolderExists(install + "\\a"));
    EXPECT_FALSE(FolderExists(install + "\\e"));
    EXPECT_TRUE(FileExists(install + "\\c\\d\\user.txt"));
    EXPECT_TRUE(FolderExists(outside + "\\x"));
    // The removed count covers a\b, a and e.
    EXPECT_EQ(tally.removed, 3);
    EXPECT_EQ(tally.kept, 4);  // c\d and c with the user's file, the install folder, x
    EXPECT_TRUE(tally.failed.empty());
}

TEST_F(RemovalFixture, SetAsideFoldersGoWithTheirContentOnlyWhereTheyAreOurs) {
    const std::string startMenuAside = At("%P%\\VERezodadod.1.qxold");
    const std::string userFolderAside = At("%P%\\Other.1.qxold");
    // Four set-aside folders, each holding a file: one in the install folder, one beside it, and
    // two in the user's real Programs folder, only one of which carries the product's menu name.
    for (const std::string& folder : {install + "\\old_cache.1.qxold", outside + "\\x.1.qxold",
                                      startMenuAside, userFolderAside}) {
        ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr)) << folder;
        WriteFileBytes(folder + "\\inside.bin", "earlier version's");
    }
    RemovalTally tally;
    RemoveEmptyInstalledFolders({Wide(install + "\\old_cache.1.qxold"), Wide(outside + "\\x.1.qxold"),
                                 Wide(startMenuAside), Wide(userFolderAside)},
                                Wide(install), tally, nullptr);
    // Only the install folder's and the product menu's set-aside folders are expected gone with
    // their contents; the sibling's and the foreign Programs one stay.
    EXPECT_FALSE(FolderExists(install + "\\old_cache.1.qxold"));
    EXPECT_FALSE(FolderExists(startMenuAside));
    EXPECT_TRUE(FileExists(outside + "\\x.1.qxold\\inside.bin"));
    EXPECT_TRUE(FileExists(userFolderAside + "\\inside.bin"));
    EXPECT_EQ(tally.removed, 2);
    EXPECT_EQ(tally.kept, 2);
    // The Programs folders lie outside the temporary root, so both are removed by hand; for the
    // product menu one this matters only when its removal expectation failed.
    DeleteFileA((userFolderAside + "\\inside.bin").c_str());
    RemoveDirectoryA(userFolderAside.c_str());
    DeleteFileA((startMenuAside + "\\inside.bin").c_str());
    RemoveDirectoryA(startMenuAside.c_str());
}

TEST_F(RemovalFixture, TheEmptiedInstallFolderGoesToo) {
    ASSERT_TRUE(CreateDirectoryA((install + "\\a").c_str(), nullptr));
    RemovalTally tally;
    // The install folder is listed before a, yet once a is gone it is expected to go as well.
    RemoveEmptyInstalledFolders({Wide(install), Wide(install + "\\a")}, Wide(install), tally,
                                nullptr);
    EXPECT_FALSE(FolderExists(install));
    EXPECT_EQ(tally.removed, 2);
}

// ---------------------------------------------------------------- registry

InstalledRegistryValue Machine(const std::string& key, const std::string& name = "") {
    // A key entry leaves the name empty. The first field is false for every entry built here, and
    // the registry case checks its keys under HKEY_LOCAL_MACHINE.
    return InstalledRegistryValue{false, Wide(key), Wide(name)};
}

TEST(InstalledRegistryEntries, GoInTheProductsKeysOnly) {
    ScopedUninstallKey product;
    ScopedUninstallKey stranger;  // another product's key
    // A value missing from the list, so the product key still holds it when the key's own entry
    // comes up.
    product.SetText("DisplayName", "Quxlan苹果桌面版");
    product.SetText("Maker's own", "not in the journal");
    stranger.SetText("DisplayName", "someone else");
    const std::string sub = product.Path() + "\\Sub";
    HKEY created = nullptr;
    // A listed subkey with no values, which is expected to be removed.
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, sub.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                              &created, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(created);

    RemovalTally tally;
    int told = 0;
    // Three values and two keys; the stranger's value lies outside the product key named by
    // product.Name() and must stay.
    RemoveInstalledRegistryEntries(
        {Machine(product.Path(), "DisplayName"), Machine(product.Path(), "Missing value"),
         Machine(stranger.Path(), "DisplayName")},
        {Machine(product.Path()), Machine(sub)}, product.Name(), tally, [&told] { ++told; });

    EXPECT_FALSE(RegistryKeyExists(HKEY_LOCAL_MACHINE, product.Path()));
    EXPECT_EQ(ReadRegistryValue(HKEY_LOCAL_MACHINE, stranger.Path(), "DisplayName"),
              TextValue("someone else"));
    // Five listed entries give five callback calls.
    EXPECT_EQ(told, 5);
    EXPECT_TRUE(tally.failed.empty());
    // The removed count covers DisplayName, the missing value and Sub. Though the product key is
    // counted as kept, it is still expected to be gone at the end.
    EXPECT_EQ(tally.removed, 3);
    EXPECT_EQ(tally.kept, 2);  // the stranger's value; the product key, holding a value then
}


}  // namespace
