/*
 * Tests the file-level pieces beneath the extractor. These are the input stream's reads, seeks,
 * size and property queries, and the output stream's writes, truncation, time setting and wide
 * names. The helpers for deleting, creating folders, checking existence, converting ANSI text,
 * forming HRESULTs and judging item paths are tested too. Each FileStreams test gets a TempFolder,
 * and OpenForReading writes the bytes before opening a CInFileStream on them.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "extract/file_system.h"
#include "extract/in_file_stream.h"
#include "extract/item_path.h"
#include "extract/last_error_status.h"
#include "extract/out_file_stream.h"
#include "platform/ansi_text.h"
#include "platform/file_utils.h"
#include "tests/support/test_support.h"

namespace {

// 1,048,576 bytes, typed UINT32 so that sums like 5 * MiB + 7 match the stream's count type.
constexpr UINT32 MiB = 1 << 20;

// Bytes that differ from one position to the next, so misplaced data shows.
std::string Pattern(std::size_t size) {
    std::string bytes(size, '\0');
    // i * 7 alone repeats every 256 bytes, so data shifted by a multiple of 256 would still match;
    // the i / 251 term breaks that. For example, byte 251 is 1758 mod 256 = 222, not 1757 mod 256
    // = 221.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
    return bytes;
}

class FileStreams : public ::testing::Test {
protected:
    std::wstring Path(const std::string& name) const { return WidenAnsi(folder.File(name)); }

    // EXPECT_TRUE is used because a googletest ASSERT cannot appear in a function that returns a
    // value.
    ComPtr<CInFileStream> OpenForReading(const std::string& name, const std::string& bytes) {
        WriteFileBytes(folder.File(name), bytes);
        ComPtr<CInFileStream> stream(new CInFileStream);
        EXPECT_TRUE(stream->OpenFile(Path(name)));
        return stream;
    }

    TempFolder folder;
};

TEST_F(FileStreams, ReadServesAtMostFourMebibytesAndZeroAtTheEnd) {
    const std::string bytes = Pattern(5 * MiB + 7);
    ComPtr<CInFileStream> stream = OpenForReading("data.bin", bytes);
    std::vector<char> buffer(6 * MiB);
    std::string read;
    // 5 MiB + 7 bytes against a 6 MiB buffer: the first read is capped at 4 MiB, the second takes
    // the remaining MiB + 7, and a third at the end returns S_OK with a count of 0.
    for (const UINT32 expected : {4 * MiB, MiB + 7, 0u}) {
        // Seeded with a non-zero value so the check shows that Read sets the count even at the
        // end.
        UINT32 count = 12345;
        EXPECT_EQ(stream->Read(buffer.data(), static_cast<UINT32>(buffer.size()), &count), S_OK);
        EXPECT_EQ(count, expected);
        read.append(buffer.data(), count);
    }
    EXPECT_TRUE(read == bytes);
}

TEST_F(FileStreams, SeekMovesFromEachOriginAndRefusesOthers) {
    ComPtr<CInFileStream> stream = OpenForReading("seek.bin", Pattern(100));
    UINT64 position = 0;
    EXPECT_EQ(stream->Seek(10, kSeekSet, &position), S_OK);
    EXPECT_EQ(position, 10u);
    EXPECT_EQ(stream->Seek(5, kSeekCurrent, &position), S_OK);
    EXPECT_EQ(position, 15u);
    // Counting -3 from the end of 100 bytes lands at 97.
    EXPECT_EQ(stream->Seek(-3, kSeekEnd, &position), S_OK);
    EXPECT_EQ(position, 97u);

    // Origin 3 is none of the three, so it is refused, and the position checked below stays at 97.
    EXPECT_EQ(stream->Seek(0, 3, &position), STG_E_INVALIDFUNCTION);
    EXPECT_EQ(stream->Seek(0, kSeekCurrent, &position), S_OK);
    EXPECT_EQ(position, 97u);
    EXPECT_TRUE(FAILED(stream->Seek(-1, kSeekSet, &position)));
}

TEST_F(FileStreams, InputReportsSizeAndProperties) {
    ComPtr<CInFileStream> stream = OpenForReading("props.bin", Pattern(1234));
    UINT64 size = 0;
    EXPECT_EQ(stream->GetSize(&size), S_OK);
    EXPECT_EQ(size, 1234u);

    UINT32 attributes = 0;
    FILETIME written = {};
    // Null pointers skip the creation and access times.
    EXPECT_EQ(stream->GetProps(&size, nullptr, nullptr, &written, &attributes), S_OK);
    EXPECT_EQ(size, 1234u);
    EXPECT_EQ(attributes & FILE_ATTRIBUTE_DIRECTORY, 0u);

    CStreamFileProps props = {};
    EXPECT_EQ(stream->GetProps2(&props), S_OK);
    EXPECT_EQ(props.Size, 1234u);
    // A plain file has a single link.
    EXPECT_EQ(props.NumLinks, 1u);
    EXPECT_EQ(CompareFileTime(&props.MTime, &written), 0);
}

TEST_F(FileStreams, InputAnswersItsInterfaces) {
    ComPtr<CInFileStream> stream = OpenForReading("faces.bin", "x");
    for (const GUID& iid : {kIidUnknown, kIidInStream, kIidStreamGetSize, kIidStreamGetProps,
                            kIidStreamGetProps2}) {
        void* answer = nullptr;
        ASSERT_EQ(stream->QueryInterface(iid, &answer), S_OK);
        // Each answer holds a reference, which is released here.
        static_cast<IUnknown*>(answer)->Release();
    }
    void* answer = nullptr;
    EXPECT_EQ(stream->QueryInterface(kIidOutStream, &answer), E_NOINTERFACE);
    // A refused interface leaves the out pointer null.
    EXPECT_EQ(answer, nullptr);
}

TEST_F(FileStreams, InputDoesNotOpenAMissingFile) {
    ComPtr<CInFileStream> stream(new CInFileStream);
    EXPECT_FALSE(stream->OpenFile(Path("missing.bin")));
}

TEST_F(FileStreams, WriteStoresLargeBuffersWhole) {
    const std::string bytes = Pattern(9 * MiB + 3);
    ComPtr<COutFileStream> stream(new COutFileStream);
    ASSERT_TRUE(stream->OpenFile(Path("out.bin"), CREATE_ALWAYS));
    UINT32 written = 0;
    // 9 MiB + 3 bytes go in one call and are reported as written in full.
    EXPECT_EQ(stream->Write(bytes.data(), static_cast<UINT32>(bytes.size()), &written), S_OK);
    EXPECT_EQ(written, bytes.size());
    EXPECT_EQ(stream->ProcessedSize(), bytes.size());
    EXPECT_EQ(stream->CloseFile(), S_OK);
    EXPECT_TRUE(ReadFileBytes(folder.File("out.bin")) == bytes);
}

TEST_F(FileStreams, SetSizeCutsTheFileAndKeepsThePosition) {
    ComPtr<COutFileStream> stream(new COutFileStream);
    ASSERT_TRUE(stream->OpenFile(Path("sized.bin"), CREATE_ALWAYS));
    const std::string bytes = Pattern(100);
    EXPECT_EQ(stream->Write(bytes.data(), 100, nullptr), S_OK);
    // Cuts the 100 written bytes to 40 without moving the position, which stays at 100 as checked
    // next.
    EXPECT_EQ(stream->SetSize(40), S_OK);
    UINT64 position = 0;
    EXPECT_EQ(stream->Seek(0, kSeekCurrent, &position), S_OK);
    EXPECT_EQ(position, 100u);
    EXPECT_EQ(stream->Seek(0, 3, &position), STG_E_INVALIDFUNCTION);
    EXPECT_EQ(stream->CloseFile(), S_OK);
    EXPECT_EQ(ReadFileBytes(folder.File("sized.bin")), bytes.substr(0, 40));
}

TEST_F(FileStreams, OutputReplacesAFileAndSetsItsTime) {
    WriteFileBytes(folder.File("replaced.bin"), "a longer previous content");
    ComPtr<COutFileStream> stream(new COutFileStream);
    // CREATE_ALWAYS truncates the longer earlier content, so only the three new bytes remain.
    ASSERT_TRUE(stream->OpenFile(Path("replaced.bin"), CREATE_ALWAYS));
    EXPECT_EQ(stream->Write("new", 3, nullptr), S_OK);
    FILETIME time = {};
    time.dwHighDateTime = 0x01C08D2A;  // early 2001
    // Set before CloseFile and checked after it, showing that closing keeps the time.
    EXPECT_TRUE(stream->SetLastWriteTime(time));
    EXPECT_EQ(stream->CloseFile(), S_OK);

    EXPECT_EQ(ReadFileBytes(folder.File("replaced.bin")), "new");
    WIN32_FILE_ATTRIBUTE_DATA data;
    ASSERT_TRUE(GetFileAttributesExA(folder.File("replaced.bin").c_str(), GetFileExInfoStandard, &data));
    EXPECT_EQ(CompareFileTime(&data.ftLastWriteTime, &time), 0);

    void* answer = nullptr;
    EXPECT_EQ(stream->QueryInterface(kIidOutStream, &answer), S_OK);
    static_cast<IUnknown*>(answer)->Release();
    // The output stream answers the output interface only.
    EXPECT_EQ(stream->QueryInterface(kIidInStream, &answer), E_NOINTERFACE);
}

TEST_F(FileStreams, NamesReachTheFileSystemWhole) {
    ComPtr<COutFileStream> stream(new COutFileStream);
    // U+0E01 (Thai) has no form in code page 936 nor in the system's.
    const std::wstring path = WidenAnsi(folder.Path()) + L"\\a\x0E01" L"b\x5B89\x88C5.txt";
    ASSERT_TRUE(stream->OpenFile(path, CREATE_ALWAYS));
    EXPECT_EQ(stream->CloseFile(), S_OK);
    EXPECT_NE(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
    // No file appears under a narrowed name in which the Thai character became some other
    // character.
    EXPECT_FALSE(FileExists(folder.File("a_b安装.txt")));
    EXPECT_TRUE(DeleteFileAt(path));
}

TEST_F(FileStreams, DeleteClearsReadOnlyFirst) {
    const std::string path = folder.File("readonly.txt");
    WriteFileBytes(path, "locked");
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
    // Deleting a read-only file succeeds, and a second delete of the now missing file returns
    // false.
    EXPECT_TRUE(DeleteFileAt(WidenAnsi(path)));
    EXPECT_FALSE(FileExists(path));
    EXPECT_FALSE(DeleteFileAt(WidenAnsi(path)));
}

TEST_F(FileStreams, CreateFolderWithParentsMakesEveryMissingLevel) {
    // A trailing backslash is accepted, and calling again for levels that already exist still
    // returns true.
    EXPECT_TRUE(CreateFolderWithParents(Path("one\\two\\three\\")));
    EXPECT_TRUE(DirectoryExists(folder.File("one\\two\\three")));
    EXPECT_TRUE(CreateFolderWithParents(Path("one\\two")));
    EXPECT_TRUE(CreateFolderWithParents(L"C:\\"));
    // A drive root that is not there cannot be made, nor anything below it.
    const DWORD drives = GetLogicalDrives();
    wchar_t letter = L'Z';
    while (letter > L'D' && (drives & (1u << (letter - L'A')))) --letter;
    ASSERT_GT(letter, L'D');
    EXPECT_FALSE(CreateFolderWithParents(std::wstring(1, letter) + L":\\"));
    EXPECT_FALSE(CreateFolderWithParents(std::wstring(1, letter) + L":\\a\\b"));

    WriteFileBytes(folder.File("file.txt"), "in the way");
    // A file at the path, or anywhere above it, makes creation fail, and no folder is left below
    // the file.
    EXPECT_FALSE(CreateFolderWithParents(Path("file.txt")));
    EXPECT_FALSE(CreateFolderWithParents(Path("file.txt\\below\\deeper")));
    EXPECT_FALSE(DirectoryExists(folder.File("file.txt\\below")));
}

TEST_F(FileStreams, ExistsForFilesFoldersAndRoots) {
    WriteFileBytes(folder.File("here.txt"), "x");
    EXPECT_TRUE(PathExists(Path("here.txt")));
    EXPECT_TRUE(PathExists(WidenAnsi(folder.Path())));
    EXPECT_FALSE(PathExists(Path("missing.txt")));
    EXPECT_TRUE(PathExists(L"C:\\"));
    // A stream name: no such stream (Wine keeps none), nor on a missing file.
    EXPECT_FALSE(PathExists(Path("here.txt:extra")));
    EXPECT_FALSE(PathExists(Path("missing.txt:extra")));
}

TEST(AnsiText, WidensAndNarrowsWithTheAnsiCodePage) {
    EXPECT_EQ(WidenAnsi("安装"), L"\x5B89\x88C5");
    EXPECT_EQ(NarrowToAnsi(L"\x5B89\x88C5"), "安装");
}

TEST(LastErrorStatus, FormsTheLibrarysStatus) {
    SetLastError(ERROR_ACCESS_DENIED);
    // Win32 error 5 becomes the HRESULT 0x80070005.
    EXPECT_EQ(StatusFromLastError(), static_cast<HRESULT>(0x80070005));
    SetLastError(static_cast<DWORD>(E_NOTIMPL));
    // A value already in HRESULT form, with its high bit set, passes through unchanged.
    EXPECT_EQ(StatusFromLastError(), E_NOTIMPL);
    SetLastError(0);
    // When no error is recorded, the result is still a failure code, E_FAIL.
    EXPECT_EQ(StatusFromLastError(), E_FAIL);
}

TEST(ItemPath, StaysInsideUnlessRootedOrClimbing) {
    struct Case {
        const wchar_t* path;
        bool inside;
    };
    // Dots within a name are fine, but a component of only dots is refused, even with a trailing
    // space. Rooted, UNC and drive-letter forms are refused too, drive-relative c:x among them,
    // while a colon after a plain name is accepted.
    const Case cases[] = {
        {L"file.txt", true},       {L"a\\b\\c.txt", true},    {L"a/b/c.txt", true},
        {L"[Content]", true},      {L"a..b.txt", true},       {L"..name", true},
        {L"name..", true},         {L"file:stream", true},    {L"..", false},
        {L"..\\x", false},         {L"a\\..\\x", false},      {L"a/../x", false},
        {L"a\\..", false},         {L".\\x", false},          {L"...\\x", false},
        {L".. \\x", false},        {L"\\x", false},           {L"/x", false},
        {L"\\\\server\\x", false}, {L"C:\\x", false},         {L"c:x", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ItemPathStaysInside(c.path), c.inside) << NarrowToAnsi(c.path);
    }
}

}  // namespace
