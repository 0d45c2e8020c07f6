#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "actions/file_utils.h"
#include "actions/ansi_text.h"
#include "extract/archive_extract_callback.h"
#include "extract/archive_extractor.h"
#include "extract/archive_open_callback.h"
#include "extract/progress_percent.h"
#include "tests/extract/extract_test_support.h"
#include "tests/extract/fake_archive.h"
#include "tests/unit/test_support.h"

namespace {

FakeItem File(const std::wstring& path) {
    FakeItem item;
    item.path = path;
    return item;
}

FakeItem Folder(const std::wstring& path) {
    FakeItem item;
    item.path = path;
    item.isFolder = true;
    return item;
}

// Drives the callback through one item as the archive library does: stream,
// operation, data, result. Gives the first failing status.
HRESULT ExtractItem(CArchiveExtractCallback& callback, UINT32 index, const std::string& data,
                    INT32 askMode = kAskModeExtract) {
    ISequentialOutStream* stream = nullptr;
    const HRESULT status = callback.GetStream(index, &stream, askMode);
    if (status != S_OK) {
        EXPECT_EQ(stream, nullptr);
        return status;
    }
    callback.PrepareOperation(askMode);
    if (stream) {
        UINT32 written = 0;
        EXPECT_EQ(stream->Write(data.data(), static_cast<UINT32>(data.size()), &written), S_OK);
        EXPECT_EQ(written, data.size());
        stream->Release();
    }
    return callback.SetOperationResult(0);
}

// A callback over a fake archive, its output folder inside a temporary
// folder so that anything written beside it shows.
class ExtractCallback : public ::testing::Test {
protected:
    void SetUp() override { CreateDirectoryA(output.c_str(), nullptr); }

    ComPtr<CArchiveExtractCallback> MakeCallback(FakeArchive& archive) {
        ComPtr<CArchiveExtractCallback> callback(new CArchiveExtractCallback);
        ConsoleOutputOf([&] { callback->Initialize(&archive, WidenAnsi(output)); });
        return callback;
    }

    DWORD AttributesOf(const std::string& name) const {
        return GetFileAttributesA((output + "\\" + name).c_str());
    }

    TempFolder folder;
    const std::string output = folder.File("out");
};

TEST_F(ExtractCallback, WritesItemsBelowTheOutputFolder) {
    FakeItem nameless;
    nameless.pathType = VT_EMPTY;
    FakeArchive archive({File(L"a\\b\\c.txt"), nameless, Folder(L"dir\\sub"), File(L"top.txt")});
    ComPtr<CArchiveExtractCallback> callback = MakeCallback(archive);

    const std::string console = ConsoleOutputOf([&] {
        EXPECT_EQ(ExtractItem(*callback.Get(), 0, "nested"), S_OK);
        EXPECT_EQ(ExtractItem(*callback.Get(), 1, "no name"), S_OK);
        EXPECT_EQ(ExtractItem(*callback.Get(), 2, ""), S_OK);
        EXPECT_EQ(ExtractItem(*callback.Get(), 3, "top"), S_OK);
    });

    EXPECT_EQ(ReadFileBytes(output + "\\a\\b\\c.txt"), "nested");
    EXPECT_EQ(ReadFileBytes(output + "\\[Content]"), "no name");
    EXPECT_TRUE(DirectoryExists(output + "\\dir\\sub"));
    EXPECT_EQ(ReadFileBytes(output + "\\top.txt"), "top");
    EXPECT_EQ(console,
              "Extracting  a\\b\\c.txt\nExtracting  [Content]\nExtracting  dir\\sub\n"
              "Extracting  top.txt\n");
    EXPECT_EQ(callback->ErrorCount(), 0u);
}

TEST_F(ExtractCallback, TestAndSkipModesWriteNothing) {
    FakeArchive archive({File(L"tested.txt"), File(L"skipped.txt")});
    ComPtr<CArchiveExtractCallback> callback = MakeCallback(archive);

    const std::string console = ConsoleOutputOf([&] {
        EXPECT_EQ(ExtractItem(*callback.Get(), 0, "", kAskModeTest), S_OK);
        EXPECT_EQ(ExtractItem(*callback.Get(), 1, "", kAskModeSkip), S_OK);
    });

    EXPECT_FALSE(FileExists(output + "\\tested.txt"));
    EXPECT_FALSE(FileExists(output + "\\skipped.txt"));
    EXPECT_EQ(console, "Testing     tested.txt\nSkipping    skipped.txt\n");
}

// Each path would reach outside the output folder; none may be written.
TEST_F(ExtractCallback, RefusesItemsThatReachOutside) {
    const std::wstring paths[] = {
        L"..\\qx-escape.txt",  L"../qx-escape.txt",   L"a\\..\\..\\qx-escape.txt",
        L".. \\qx-escape.txt", L"...\\qx-escape.txt", L"\\qx-escape.txt",
        L"/qx-escape.txt",     L"C:\\qx-escape.txt",  L"C:qx-escape.txt",
        L"\\\\server\\share\\qx-escape.txt",
    };
    for (const std::wstring& path : paths) {
        for (const bool folderItem : {false, true}) {
            SCOPED_TRACE(NarrowPath(path) + (folderItem ? " (folder)" : " (file)"));
            FakeArchive archive({folderItem ? Folder(path) : File(path)});
            ComPtr<CArchiveExtractCallback> callback = MakeCallback(archive);
            HRESULT status = S_OK;
            const std::string console =
                ConsoleOutputOf([&] { status = ExtractItem(*callback.Get(), 0, "escaped"); });
            EXPECT_EQ(status, E_ABORT);
            EXPECT_NE(console.find("Can not extract outside the output folder"), std::string::npos);
            EXPECT_EQ(GetFileAttributesA(folder.File("qx-escape.txt").c_str()), INVALID_FILE_ATTRIBUTES);
            EXPECT_EQ(GetFileAttributesA("C:\\qx-escape.txt"), INVALID_FILE_ATTRIBUTES);
            EXPECT_EQ(GetFileAttributesA("\\qx-escape.txt"), INVALID_FILE_ATTRIBUTES);
        }
    }
}

TEST_F(ExtractCallback, ReplacesAReadOnlyFile) {
    const std::string target = output + "\\old.txt";
    WriteFileBytes(target, "previous version");
    ASSERT_TRUE(SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_READONLY));
    FakeArchive archive({File(L"old.txt")});
    ComPtr<CArchiveExtractCallback> callback = MakeCallback(archive);

    ConsoleOutputOf([&] { EXPECT_EQ(ExtractItem(*callback.Get(), 0, "new"), S_OK); });

    EXPECT_EQ(ReadFileBytes(target), "new");
}

TEST_F(ExtractCallback, FailsWhereAFolderStandsForAFile) {
    ASSERT_TRUE(CreateDirectoryA((output + "\\taken").c_str(), nullptr));
    FakeArchive archive({File(L"taken")});
    ComPtr<CArchiveExtractCallback> callback = MakeCallback(archive);

    HRESULT status = S_OK;
    const std::string console = ConsoleOutputOf([&] { status = ExtractItem(*callback.Get(), 0, "x"); });

    EXPECT_EQ(status, E_ABORT);
    EXPECT_EQ(console, "Error: \nCan not delete output file\n" + output + "\\taken");
    EXPECT_TRUE(DirectoryExists(output + "\\taken"));
}

TEST_F(ExtractCallback, AppliesWindowsAttributesOfUnixArchivesAsTheLow14Bits) {
    struct Case {
        const wchar_t* name;
        VARTYPE type;
        UINT32 attributes;
        bool readOnly;
    };
    const Case cases[] = {
        {L"unix-readonly.txt", VT_UI4, 0x80000021, true},
        {L"windows-readonly.txt", VT_UI4, 0x00000021, true},
        {L"unix-archive.txt", VT_UI4, 0x80000020, false},
        {L"mode-only.txt", VT_UI4, 0x81240000 | 0x8000, false},
        {L"no-attributes.txt", VT_EMPTY, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(NarrowPath(c.name));
        FakeItem item = File(c.name);
        item.attributesType = c.type;
        item.attributes = c.attributes;
        FakeArchive archive({item});
        ComPtr<CArchiveExtractCallback> callback = MakeCallback(archive);

        ConsoleOutputOf([&] { EXPECT_EQ(ExtractItem(*callback.Get(), 0, "data"), S_OK); });

        const DWORD attributes = AttributesOf(NarrowPath(c.name));
        ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ((attributes & FILE_ATTRIBUTE_READONLY) != 0, c.readOnly);
    }
}

TEST_F(ExtractCallback, RestoresModificationTimesOfFilesOnly) {
    FakeItem file = File(L"timed.txt");
    file.time = FixtureTime();
    file.timeType = VT_FILETIME;
    FakeItem folderItem = Folder(L"timed-folder");
    folderItem.time = FixtureTime();
    folderItem.timeType = VT_FILETIME;
    FakeArchive archive({file, folderItem});
    ComPtr<CArchiveExtractCallback> callback = MakeCallback(archive);

    ConsoleOutputOf([&] {
        EXPECT_EQ(ExtractItem(*callback.Get(), 0, "timed"), S_OK);
        EXPECT_EQ(ExtractItem(*callback.Get(), 1, ""), S_OK);
    });

    EXPECT_TRUE(SameTime(FileTimeOf(output + "\\timed.txt"), FixtureTime()));
    EXPECT_FALSE(SameTime(FileTimeOf(output + "\\timed-folder"), FixtureTime()));
}

TEST_F(ExtractCallback, RefusesPropertiesOfAnUnexpectedType) {
    FakeItem numberPath = File(L"unused");
    numberPath.pathType = VT_UI4;
    FakeItem textAttributes = File(L"text-attributes.txt");
    textAttributes.attributesType = VT_BSTR;
    FakeArchive archive({numberPath, textAttributes});
    ComPtr<CArchiveExtractCallback> callback = MakeCallback(archive);

    EXPECT_EQ(ExtractItem(*callback.Get(), 0, ""), E_FAIL);
    EXPECT_EQ(ExtractItem(*callback.Get(), 1, ""), E_FAIL);
    EXPECT_FALSE(FileExists(output + "\\text-attributes.txt"));
}

TEST_F(ExtractCallback, CountsAndPrintsItemErrors) {
    FakeArchive archive({File(L"damaged.txt")});
    ComPtr<CArchiveExtractCallback> callback = MakeCallback(archive);
    struct Case {
        INT32 result;
        const char* output;
    };
    const Case cases[] = {
        {1, "  :  Error : Unsupported Method\n"},
        {2, "  :  Error : Data Error\n"},
        {3, "  :  Error : CRC Failed\n"},
        {4, "  :  Error : Unavailable data\n"},
        {5, "  :  Error : Unexpected end of data\n"},
        {6, "  :  Error : There are some data after the end of the payload data\n"},
        {7, "  :  Error : Is not archive\n"},
        {8, "  :  Error : Headers Error\n"},
        {9, "  :  Error #9\n"},
        {-1, "  :  Error #4294967295\n"},
    };
    UINT64 expectedErrors = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        EXPECT_EQ(ConsoleOutputOf([&] { EXPECT_EQ(callback->SetOperationResult(c.result), S_OK); }),
                  c.output);
        EXPECT_EQ(callback->ErrorCount(), ++expectedErrors);
    }
}

TEST(WholePercent, TruncatesTheSinglePrecisionQuotient) {
    struct Case {
        std::uint64_t completed;
        std::uint64_t total;
        unsigned percent;
    };
    const std::uint64_t large = (std::uint64_t{1} << 25) + 1;
    const Case cases[] = {
        {0, 1000, 0},   {5, 1000, 0},           {10, 1000, 1},        {999, 1000, 99},
        {1000, 1000, 100}, {large - 1, large, 100}, {large / 2, large, 50},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WholePercent(c.completed, c.total), c.percent) << c.completed << "/" << c.total;
    }
}

class ExtractProgress : public ::testing::Test {
protected:
    void SetUp() override {
        ClearRecordedPercents();
        ArchiveExtractor::Instance().SetProgressCallback(&RecordPercent);
        callback->SetTotal(1000);
    }
    void TearDown() override { ArchiveExtractor::Instance().SetProgressEnabled(false); }

    void Complete(UINT64 completed) { EXPECT_EQ(callback->SetCompleted(&completed), S_OK); }

    ComPtr<CArchiveExtractCallback> callback{new CArchiveExtractCallback};
};

// 100 is left to the driver, which knows when every item is out.
TEST_F(ExtractProgress, ReportsEachNewWholePercentUpTo99) {
    for (const UINT64 completed : {0, 5, 10, 10, 500, 999, 1000, 1000}) Complete(completed);
    EXPECT_EQ(RecordedPercents(), (std::vector<int>{1, 50, 99}));
}

TEST_F(ExtractProgress, ReportsNothingWhileDisabled) {
    ArchiveExtractor::Instance().SetProgressEnabled(false);
    for (const UINT64 completed : {10, 500, 1000}) Complete(completed);
    EXPECT_TRUE(RecordedPercents().empty());
}

TEST_F(ExtractProgress, ReportsNothingWithoutATotal) {
    callback->SetTotal(0);
    Complete(0);
    Complete(10);
    EXPECT_TRUE(RecordedPercents().empty());
}

TEST(ArchiveCallbacks, GiveThePasswordOnlyWhenTheyHaveOne) {
    ComPtr<CArchiveExtractCallback> extractCallback(new CArchiveExtractCallback);
    extractCallback->SetPassword(true, L"k3vdq8xwm2hzt7rjb5nyc4pflg");
    BSTR password = nullptr;
    ASSERT_EQ(extractCallback->CryptoGetTextPassword(&password), S_OK);
    EXPECT_EQ(std::wstring(password, SysStringLen(password)), L"k3vdq8xwm2hzt7rjb5nyc4pflg");
    SysFreeString(password);

    extractCallback->SetPassword(false, std::wstring());
    std::string console =
        ConsoleOutputOf([&] { EXPECT_EQ(extractCallback->CryptoGetTextPassword(&password), E_ABORT); });
    EXPECT_EQ(console, "Error: \nPassword is not defined\n");

    ComPtr<CArchiveOpenCallback> openCallback(new CArchiveOpenCallback);
    console = ConsoleOutputOf([&] { EXPECT_EQ(openCallback->CryptoGetTextPassword(&password), E_ABORT); });
    EXPECT_EQ(console, "Error: \nPassword is not defined\n");
}

TEST(ArchiveCallbacks, AnswerOnlyTheirPasswordInterface) {
    ComPtr<CArchiveExtractCallback> extractCallback(new CArchiveExtractCallback);
    ComPtr<CArchiveOpenCallback> openCallback(new CArchiveOpenCallback);
    IUnknown* const objects[] = {static_cast<IArchiveExtractCallback*>(extractCallback.Get()),
                                 static_cast<IArchiveOpenCallback*>(openCallback.Get())};
    for (IUnknown* object : objects) {
        for (const GUID& iid : {kIidUnknown, kIidCryptoGetTextPassword}) {
            void* answer = nullptr;
            ASSERT_EQ(object->QueryInterface(iid, &answer), S_OK);
            ASSERT_NE(answer, nullptr);
            static_cast<IUnknown*>(answer)->Release();
        }
        void* answer = &answer;
        EXPECT_EQ(object->QueryInterface(kIidInArchive, &answer), E_NOINTERFACE);
        EXPECT_EQ(answer, nullptr);
    }
}

}  // namespace
