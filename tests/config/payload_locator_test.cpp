/*
 * Checks that FindPayloadStart and ProbePayloadHeader agree on the archive start in files built
 * from 100-byte headers placed at chosen offsets. Each parameterized case writes a file of a given
 * size holding its blocks, calls both functions on it, and compares the start and the number of
 * probed positions with the case's expectations. The fixture puts the flag into the
 * CIniInfoManager singleton before each case and clears it after: FindPayloadStart reads the flag
 * from there, while ProbePayloadHeader receives it as an argument. Separate tests cover unreadable
 * paths, an unset flag and a flag that fills its whole field.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "config/ini_info_manager.h"
#include "config/payload_locator.h"
#include "config/payload_probe.h"
#include "platform/ansi_text.h"
#include "platform/unique_handle.h"
#include "tests/support/test_support.h"

namespace {

// Headers sit at whole multiples of this mebibyte: 1 << 20 is 1048576 bytes.
constexpr std::int64_t MiB = 1 << 20;
// Numbers beyond the 64-bit range are expected to clamp to these bounds, as AboveRange and
// BelowRange show.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

struct Block {
    std::int64_t offset;
    std::string bytes;
};

// A 100-byte header: flag and number fields, each NUL-padded to 50 bytes.
Block Header(std::int64_t offset, const std::string& flag, const std::string& number) {
    // Bytes left unused stay NUL, so a flag shorter than 50 bytes is followed by a NUL inside its
    // field, and so is a number.
    std::string bytes(100, '\0');
    bytes.replace(0, flag.size(), flag);
    bytes.replace(50, number.size(), number);
    return Block{offset, bytes};
}

// Writes a sparse file of `size` bytes holding the blocks.
void WriteSparseFile(const std::string& path, std::int64_t size, const std::vector<Block>& blocks) {
    // CREATE_ALWAYS truncates any file already at the path, so only this case's blocks are
    // present.
    UniqueHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    // A fatal assertion here returns only from this helper; the calling test carries on and then
    // fails its own checks.
    ASSERT_TRUE(file);
    for (const Block& block : blocks) {
        LARGE_INTEGER at;
        at.QuadPart = block.offset;
        // Bytes between blocks are never written and read back as zeros.
        ASSERT_TRUE(SetFilePointerEx(file.Get(), at, nullptr, FILE_BEGIN));
        DWORD written = 0;
        ASSERT_TRUE(WriteFile(file.Get(), block.bytes.data(),
                              static_cast<DWORD>(block.bytes.size()), &written, nullptr));
    }
    LARGE_INTEGER end;
    end.QuadPart = size;
    // Setting the end after the blocks makes the size exact even when no block reaches it:
    // NoHeader writes nothing and still gets 6 MiB.
    ASSERT_TRUE(SetFilePointerEx(file.Get(), end, nullptr, FILE_BEGIN));
    ASSERT_TRUE(SetEndOfFile(file.Get()));
}

// One row of the table: the size of the file to write, its blocks, the start both functions should
// return and how many header positions ProbePayloadHeader should report reading.
struct LocatorCase {
    const char* name;
    std::int64_t fileSize;
    std::vector<Block> blocks;
    std::int64_t archiveStart;
    int probes;
};

class Locator : public ::testing::TestWithParam<LocatorCase> {
protected:
    void SetUp() override {
        // Clearing first drops entries an earlier test left in the singleton, so the flag is the
        // only configured entry.
        CIniInfoManager::Instance().ClearEntries();
        CIniInfoManager::Instance().AddEntry("OFFSET_FLAG", "flag", "QX7zOffset");
    }
    void TearDown() override { CIniInfoManager::Instance().ClearEntries(); }
    TempFolder folder;
};

TEST_P(Locator, FindsTheFirstHeaderBelowTheLastMebibyte) {
    const LocatorCase& c = GetParam();
    const std::string path = folder.File("setup.exe");
    WriteSparseFile(path, c.fileSize, c.blocks);

    // FindPayloadStart opens the file by its wide name itself; its result must equal the
    // FILE*-based probe below.
    EXPECT_EQ(FindPayloadStart(WidenAnsi(path)), c.archiveStart);

    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    // The expected counts fit one probe at each whole mebibyte from 1 MiB on, while a whole
    // mebibyte of file remains from it, stopping at the first match: 4 MiB + 7 gives 1, 2 and 3
    // MiB, 3 MiB + 10 gives only 1 and 2 MiB, and 2 MiB - 1 gives none.
    const PayloadProbeResult probed = ProbePayloadHeader(file, "QX7zOffset");
    std::fclose(file);
    EXPECT_EQ(probed.archiveStart, c.archiveStart);
    EXPECT_EQ(probed.probes, c.probes);
}

const char kFlag[] = "QX7zOffset";

// The number field parses like a signed decimal: leading blanks are skipped, digits are read up to
// the first other character, letters alone give 0 and out-of-range values clamp to kMax or kMin. A
// matching flag ends the search whatever the number reads, so LettersOnly still counts one probe.
INSTANTIATE_TEST_SUITE_P(
    Cases, Locator,
    ::testing::Values(
        LocatorCase{"HeaderAt1MiBOfTwoMiBPlusOne", 2 * MiB + 1, {Header(MiB, kFlag, "12345")},
                    12345, 1},
        LocatorCase{"ShippedLayout",
                    4 * MiB + 7,
                    {Header(3 * MiB, kFlag, "2713700"), {3 * MiB + 100, "7z\xBC\xAF\x27\x1C"}},
                    2713700,
                    3},
        LocatorCase{"HeaderAtLastWholeMebibyte", 3 * MiB + 10, {Header(3 * MiB, kFlag, "1")}, 0,
                    2},
        LocatorCase{"FileUnderTwoMiB", 2 * MiB - 1, {Header(MiB, kFlag, "1")}, 0, 0},
        LocatorCase{"HeaderAtOffsetZeroIsNeverProbed", 3 * MiB, {Header(0, kFlag, "1")}, 0, 2},
        LocatorCase{"FlagFollowedByNonNul", 3 * MiB, {Header(MiB, "QX7zOffsetX", "1")}, 0, 2},
        LocatorCase{"FlagInOtherCase", 3 * MiB, {Header(MiB, "qx7zoffset", "1")}, 0, 2},
        LocatorCase{"BlanksBeforeDigits", 3 * MiB, {Header(MiB, kFlag, "  \t2713700")}, 2713700,
                    1},
        LocatorCase{"DigitsThenLetters", 3 * MiB, {Header(MiB, kFlag, "123abc")}, 123, 1},
        LocatorCase{"LettersOnly", 3 * MiB, {Header(MiB, kFlag, "abc")}, 0, 1},
        LocatorCase{"Negative", 3 * MiB, {Header(MiB, kFlag, "-42")}, -42, 1},
        LocatorCase{"AboveRange", 3 * MiB, {Header(MiB, kFlag, "99999999999999999999")}, kMax, 1},
        LocatorCase{"BelowRange", 3 * MiB, {Header(MiB, kFlag, "-99999999999999999999")}, kMin, 1},
        LocatorCase{"FiftyDigitsWithoutNul", 3 * MiB, {Header(MiB, kFlag, std::string(50, '7'))},
                    kMax, 1},
        LocatorCase{"TwoHeadersLowerWins",
                    5 * MiB,
                    {Header(MiB, kFlag, "111"), Header(2 * MiB, kFlag, "222")},
                    111,
                    1},
        LocatorCase{"NoHeader", 6 * MiB, {}, 0, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// A missing file and a path that names a folder both yield 0.
TEST(LocatorFile, UnreadableFileGivesZero) {
    TempFolder folder;
    EXPECT_EQ(FindPayloadStart(WidenAnsi(folder.File("absent.exe"))), 0);
    EXPECT_EQ(FindPayloadStart(WidenAnsi(folder.Path())), 0);
}

// With the entries cleared the flag is empty, so a header whose first byte is NUL matches: the
// block at 1 MiB begins with 'x' and is passed over, while the zeros at 2 MiB match and the number
// at 2 MiB + 50 reads 77.
TEST(LocatorFile, WithoutConfiguredFlagTheFirstBlockStartingWithNulMatches) {
    CIniInfoManager::Instance().ClearEntries();
    TempFolder folder;
    const std::string path = folder.File("setup.exe");
    WriteSparseFile(path, 4 * MiB,
                    {{MiB, std::string(60, 'x')}, {2 * MiB + 50, std::string("77")}});
    EXPECT_EQ(FindPayloadStart(WidenAnsi(path)), 77);
}

TEST(LocatorFile, OverlongFlagNeverMatches) {
    TempFolder folder;
    const std::string path = folder.File("setup.exe");
    // The flag takes all 50 bytes of its field, leaving no NUL within the field after it.
    const std::string flag(50, 'F');
    WriteSparseFile(path, 3 * MiB, {{MiB, flag + std::string(50, '\0') + "5"}});
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(ProbePayloadHeader(file, flag).archiveStart, 0);
    std::fclose(file);
}

}  // namespace
