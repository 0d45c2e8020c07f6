/*
 * Tests the text helpers (splitting, code page 936 conversion, Chinese detection), the time
 * helpers (whole-second differences, file times in local time) and the file-system helpers
 * (recursive listing, readability, the Quick Launch folder). Most tests loop over a table of cases
 * and stream the case name into failures. File tests work inside a TempFolder, and time tests
 * compare SYSTEMTIMEs as formatted text.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/file_times.h"
#include "platform/file_utils.h"
#include "platform/shell_folders.h"
#include "platform/text_utils.h"
#include "platform/unique_handle.h"
#include "tests/support/test_support.h"

namespace {

// One SplitString input with the pieces it must give.
struct SplitCase {
    const char* text;
    const char* delimiter;
    std::vector<std::string> pieces;
};

// Empty pieces are kept, so a trailing delimiter adds a final "". Matches are taken left to right
// without overlap: "x;;;y" at ";;" splits after the first two semicolons, leaving ";y". An empty
// delimiter gives the text whole.
TEST(SplitString, KeepsEveryPiece) {
    const SplitCase cases[] = {
        {"VERezodadod.exe;VirtualBox.exe", ";", {"VERezodadod.exe", "VirtualBox.exe"}},
        {"VERezodadod.exe;VirtualBox.exe;", ";", {"VERezodadod.exe", "VirtualBox.exe", ""}},
        {"a;;b", ";", {"a", "", "b"}},
        {";a", ";", {"", "a"}},
        {"", ";", {""}},
        {"one", ";", {"one"}},
        {"a<>b<>", "<>", {"a", "b", ""}},
        {"x;;;y", ";;", {"x", ";y"}},
        {"a;", ";;", {"a;"}},
        {"a;b", "", {"a;b"}},
    };
    for (const SplitCase& c : cases) {
        EXPECT_EQ(SplitString(c.text, c.delimiter), c.pieces)
            << '"' << c.text << "\" at \"" << c.delimiter << '"';
    }
}

TEST(ToWideString, ConvertsCodePage936AndRestoresTheLocale) {
    // The locale name is compared before and after, because the conversion must leave the C locale
    // as it found it.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    EXPECT_EQ(ToWideString("C:\\安装\\a.exe"), L"C:\\安装\\a.exe");
    EXPECT_EQ(ToWideString(""), L"");
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
}

TEST(ToWideString, StopsSafelyAtAnInvalidSequence) {
    // A lone lead byte at the end cannot be converted; what comes out is at
    // most the valid part before it, and always terminated.
    const std::wstring wide = ToWideString("ab\x81");
    EXPECT_LE(wide.size(), 2u);
    EXPECT_EQ(std::wstring(L"ab").compare(0, wide.size(), wide), 0);
}

struct ChineseCase {
    const char* name;
    std::string text;
    bool chinese;
};

// Only ideographs count, so kana, full-width Latin and punctuation, a compatibility ideograph and
// a lone lead byte all give false.
TEST(ContainsChineseCharacters, OnlyIdeographsFrom4E00To9FCF) {
    const ChineseCase cases[] = {
        {"empty", "", false},
        {"ASCII path", "C:\\Program Files (x86)\\VERezodadod", false},
        {"katakana", "D:\\カタカナ", false},
        {"full-width Latin", "D:\\ＡＢＣ", false},
        {"full-width comma", "D:\\a，b", false},
        {"ideographs", "D:\\游戏\\VERezodadod", true},
        {"U+4E00 at the end", "D:\\games一", true},
        {"U+9FA5", "龥", true},
        {"compatibility ideograph U+F92C", "\xFD\x9C", false},
        {"lone lead byte", "D:\\\x81", false},
    };
    for (const ChineseCase& c : cases) {
        EXPECT_EQ(ContainsChineseCharacters(c.text), c.chinese) << c.name;
    }
}

// Builds a SYSTEMTIME from its fields, leaving the day of the week at 0.
SYSTEMTIME Time(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second,
                WORD milliseconds) {
    SYSTEMTIME time = {};
    time.wYear = year;
    time.wMonth = month;
    time.wDay = day;
    time.wHour = hour;
    time.wMinute = minute;
    time.wSecond = second;
    time.wMilliseconds = milliseconds;
    return time;
}

struct SecondsCase {
    const char* name;
    SYSTEMTIME earlier;
    SYSTEMTIME later;
    int seconds;
};

// Each time is cut to whole seconds before subtracting: .900 and 1.100 become 0 and 1, a
// difference of 1, while 1.000 and 1.999 both become 1, a difference of 0. Crossing a leap day
// from the 28th to the 1st counts two days, 172800 s.
TEST(SecondsBetween, CutsEachTimeToWholeSeconds) {
    const SecondsCase cases[] = {
        {"across a second", Time(2024, 5, 6, 12, 0, 0, 900), Time(2024, 5, 6, 12, 0, 1, 100), 1},
        {"within a second", Time(2024, 5, 6, 12, 0, 1, 0), Time(2024, 5, 6, 12, 0, 1, 999), 0},
        {"backwards", Time(2024, 5, 6, 12, 0, 1, 100), Time(2024, 5, 6, 12, 0, 0, 900), -1},
        {"two minutes", Time(2024, 5, 6, 23, 59, 0, 0), Time(2024, 5, 7, 0, 1, 0, 0), 120},
        {"leap day", Time(2024, 2, 28, 0, 0, 0, 0), Time(2024, 3, 1, 0, 0, 0, 0), 2 * 86400},
        // Before 1970 the cut goes toward zero, so both times count as 0.
        {"around 1970", Time(1969, 12, 31, 23, 59, 59, 500), Time(1970, 1, 1, 0, 0, 0, 400), 0},
    };
    for (const SecondsCase& c : cases) {
        EXPECT_EQ(SecondsBetween(c.earlier, c.later), c.seconds) << c.name;
    }
}

// Converts a UTC time for SetFileTime; the conversion result is not checked.
FILETIME FileTime(const SYSTEMTIME& utc) {
    FILETIME time;
    SystemTimeToFileTime(&utc, &time);
    return time;
}

// Converts UTC to local time in the current time zone, the form GetFileTimesLocal is expected to
// give.
SYSTEMTIME LocalTime(const SYSTEMTIME& utc) {
    SYSTEMTIME local;
    SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local);
    return local;
}

// Prints every field down to milliseconds, so failures show readable times; SYSTEMTIME has no ==
// of its own.
std::string Text(const SYSTEMTIME& time) {
    char text[64];
    wsprintfA(text, "%04u-%02u-%02u %02u:%02u:%02u.%03u", time.wYear, time.wMonth, time.wDay,
              time.wHour, time.wMinute, time.wSecond, time.wMilliseconds);
    return text;
}

// Access and write times are set to known values, but the creation time is read back from the
// file, because it is whatever the file system recorded.
TEST(GetFileTimesLocal, GivesTheThreeTimesInLocalTime) {
    TempFolder folder;
    const std::string path = folder.File("times.bin");
    WriteFileBytes(path, "x");
    const SYSTEMTIME accessed = Time(2021, 6, 7, 8, 9, 10, 0);
    const SYSTEMTIME written = Time(2022, 11, 12, 13, 14, 15, 0);
    FILETIME created;
    {
        // The handle closes at the end of this block, before GetFileTimesLocal opens the same
        // file.
        UniqueHandle file(CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES,
                                      0, nullptr, OPEN_EXISTING, 0, nullptr));
        const FILETIME times[] = {FileTime(accessed), FileTime(written)};
        ASSERT_TRUE(SetFileTime(file.Get(), nullptr, &times[0], &times[1]));
        // Wine's file systems may not keep a creation time of their own.
        ASSERT_TRUE(GetFileTime(file.Get(), &created, nullptr, nullptr));
    }
    SYSTEMTIME createdUtc;
    FileTimeToSystemTime(&created, &createdUtc);

    SYSTEMTIME creation, lastAccess, lastWrite;
    ASSERT_TRUE(GetFileTimesLocal(path, creation, lastAccess, lastWrite));
    EXPECT_EQ(Text(creation), Text(LocalTime(createdUtc)));
    EXPECT_EQ(Text(lastAccess), Text(LocalTime(accessed)));
    EXPECT_EQ(Text(lastWrite), Text(LocalTime(written)));
}

TEST(GetFileTimesLocal, MissingFileGivesFalseAndLeavesTheOutputs) {
    TempFolder folder;
    const SYSTEMTIME marker = Time(2001, 2, 3, 4, 5, 6, 7);
    // Each output starts as a marker time, so the test can see that a failed call leaves it
    // untouched.
    SYSTEMTIME creation = marker, lastAccess = marker, lastWrite = marker;
    EXPECT_FALSE(GetFileTimesLocal(folder.File("absent"), creation, lastAccess, lastWrite));
    EXPECT_EQ(Text(creation), Text(marker));
    EXPECT_EQ(Text(lastWrite), Text(marker));
}

TEST(ListFilesRecursive, AppendsEveryFileDepthFirst) {
    TempFolder folder;
    const std::string root = folder.File("tree");
    for (const char* sub : {"", "\\sub", "\\sub\\deeper", "\\empty"}) {
        ASSERT_TRUE(CreateDirectoryA((root + sub).c_str(), nullptr)) << sub;
    }
    for (const char* file : {"\\a.txt", "\\sub\\b.txt", "\\sub\\deeper\\中文.txt"}) {
        WriteFileBytes(root + file, "x");
    }

    // The "kept" entry shows that the list is appended to, not cleared, and the empty subfolder
    // adds nothing, for 4 entries in all.
    std::vector<std::string> files{"kept"};
    ListFilesRecursive(root, files);
    ASSERT_EQ(files.size(), 4u);
    EXPECT_EQ(files[0], "kept");
    // Whatever the enumeration order, a folder's files come out together.
    const auto b = std::find(files.begin(), files.end(), root + "\\sub\\b.txt");
    const auto deep = std::find(files.begin(), files.end(), root + "\\sub\\deeper\\中文.txt");
    EXPECT_NE(std::find(files.begin(), files.end(), root + "\\a.txt"), files.end());
    ASSERT_NE(b, files.end());
    ASSERT_NE(deep, files.end());
    // sub holds only b.txt and deeper holds only the Chinese-named file, so listing sub's files
    // then descending into deeper puts the two next to each other.
    EXPECT_EQ(std::abs(b - deep), 1);

    std::vector<std::string> none;
    // A missing folder adds nothing instead of failing.
    ListFilesRecursive(folder.File("absent"), none);
    EXPECT_TRUE(none.empty());
}

TEST(IsFileReadable, OnlyFilesThatOpen) {
    TempFolder folder;
    const std::string path = folder.File("readable.txt");
    WriteFileBytes(path, "x");
    EXPECT_TRUE(IsFileReadable(path));
    EXPECT_FALSE(IsFileReadable(folder.Path()));
    EXPECT_FALSE(IsFileReadable(folder.File("absent.txt")));

    // Share mode 0 makes any further open fail, so IsFileReadable must give false while this
    // handle lives.
    UniqueHandle exclusive(
        CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(exclusive.Valid());
    EXPECT_FALSE(IsFileReadable(path));
}

TEST(GetQuickLaunchFolder, IsBelowTheRoamingApplicationData) {
    char appData[MAX_PATH] = {};
    // The expected folder is the roaming application data folder followed by a fixed subpath.
    ASSERT_EQ(SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, 0, appData), S_OK);
    std::string folder;
    ASSERT_TRUE(GetQuickLaunchFolder(folder));
    EXPECT_EQ(folder, std::string(appData) + "\\Microsoft\\Internet Explorer\\Quick Launch");
}

}  // namespace
