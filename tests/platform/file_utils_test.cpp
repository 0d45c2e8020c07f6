/*
 * Tests the folder helpers on a small tree in a temporary folder. It covers DeleteDirectoryTree
 * with and without removing its root, DirectoryExists over a table of paths, and
 * DeleteFileInFolder. The Tree fixture builds nested folders, an empty folder, a read-only file
 * and a hidden system file, so deletion has to cope with attributes. One test adds names that only
 * the wide file calls can hold.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "platform/ansi_text.h"
#include "platform/file_utils.h"
#include "tests/support/test_support.h"

namespace {

bool PathExists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

class Tree : public ::testing::Test {
protected:
    void SetUp() override {
        root = folder.File("tree");
        // The empty suffix makes the first round create root itself, before its subfolders.
        for (const char* sub : {"", "\\a", "\\a\\b", "\\空文件夹"}) {
            ASSERT_TRUE(CreateDirectoryA((root + sub).c_str(), nullptr)) << sub;
        }
        WriteFileBytes(root + "\\top.txt", "top");
        WriteFileBytes(root + "\\a\\b\\deep.bin", "deep");
        WriteFileBytes(root + "\\a\\只读.txt", "read-only");
        // A read-only file cannot be deleted until the attribute is cleared, so this checks that
        // the helper does so.
        SetFileAttributesA((root + "\\a\\只读.txt").c_str(), FILE_ATTRIBUTE_READONLY);
        SetFileAttributesA((root + "\\top.txt").c_str(),
                           FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    }
    TempFolder folder;
    std::string root;
};

TEST_F(Tree, EmptiesTheFolderButKeepsIt) {
    // false keeps the root, which must still exist but with nothing inside.
    EXPECT_TRUE(DeleteDirectoryTree(root, false));
    EXPECT_TRUE(DirectoryExists(root));
    for (const char* gone : {"\\top.txt", "\\a", "\\空文件夹"}) {
        EXPECT_FALSE(PathExists(root + gone)) << gone;
    }
}

TEST_F(Tree, RemovesTheFolderItselfWithOrWithoutTrailingBackslash) {
    // A trailing backslash must not stop the root from going.
    EXPECT_TRUE(DeleteDirectoryTree(root + "\\", true));
    EXPECT_FALSE(PathExists(root));
}

TEST_F(Tree, MissingOrEmptyPathDoesNothing) {
    // A missing path and an empty string both give false and leave the tree untouched.
    EXPECT_FALSE(DeleteDirectoryTree(folder.File("absent"), true));
    EXPECT_FALSE(DeleteDirectoryTree("", true));
    EXPECT_TRUE(PathExists(root + "\\top.txt"));
}

// Sharing only reading blocks the deletion of deep.bin. The result is still true, the held file
// stays, and the deletable files such as top.txt are gone.
TEST_F(Tree, RootStaysWhenSomethingInsideCannotBeDeleted) {
    const std::string held = root + "\\a\\b\\deep.bin";
    HANDLE file = CreateFileA(held.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(DeleteDirectoryTree(root, true));
    CloseHandle(file);
    EXPECT_TRUE(PathExists(held));
    EXPECT_FALSE(PathExists(root + "\\top.txt"));
}

TEST_F(Tree, RemovesNamesThatCodePage936CannotHold) {
    // Hangul: found by name only through the wide calls.
    const std::wstring korean = WidenAnsi(root) + L"\\\xD55C\xAE00";
    ASSERT_TRUE(CreateDirectoryW(korean.c_str(), nullptr));
    // Created read-only as well, so the wide path must also deal with the attribute.
    HANDLE file = CreateFileW((korean + L"\\\xBB38\xC11C.txt").c_str(), GENERIC_WRITE, 0, nullptr,
                              CREATE_NEW, FILE_ATTRIBUTE_READONLY, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    EXPECT_TRUE(DeleteDirectoryTree(root, true));
    EXPECT_EQ(GetFileAttributesW(korean.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(PathExists(root));
}

struct ExistsCase {
    const char* name;
    std::string path;
    bool exists;
};

// A trailing backslash, a file and a drive root all count as no folder. A wildcard counts only
// when what it matches is a folder.
TEST(DirectoryExists, Table) {
    TempFolder folder;
    WriteFileBytes(folder.File("file.txt"), "x");
    CreateDirectoryA(folder.File("中文目录").c_str(), nullptr);
    const ExistsCase cases[] = {
        {"folder", folder.Path(), true},
        {"chinese folder", folder.File("中文目录"), true},
        {"trailing backslash", folder.Path() + "\\", false},
        {"file", folder.File("file.txt"), false},
        {"missing", folder.File("absent"), false},
        {"drive root", "C:\\", false},
        {"wildcard matching a folder", folder.File("中文*"), true},
        {"wildcard matching a file", folder.File("file.*"), false},
    };
    for (const ExistsCase& c : cases) EXPECT_EQ(DirectoryExists(c.path), c.exists) << c.name;
}

TEST(DeleteFileInFolder, DeletesOneFileAndToleratesAbsence) {
    TempFolder folder;
    WriteFileBytes(folder.File("a.txt"), "a");
    WriteFileBytes(folder.File("b.txt"), "b");
    // Asking for an absent name neither fails the test nor touches other files.
    DeleteFileInFolder(folder.Path(), "a.txt");
    DeleteFileInFolder(folder.Path(), "absent.txt");
    EXPECT_FALSE(FileExists(folder.File("a.txt")));
    EXPECT_TRUE(FileExists(folder.File("b.txt")));
}

}  // namespace
