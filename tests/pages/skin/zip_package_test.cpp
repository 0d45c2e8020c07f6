/*
 * Checks CZipPackage against archives made by ZipBuilder: reading stored, deflated and empty
 * entries, matching names, accepting empty or commented archives and refusing non-archives. Damage
 * tests patch single fields at offsets traced from the builder's layout, expecting a broken
 * directory to refuse the attach and a broken entry to fail alone. The last test spoils every byte
 * and cuts every prefix of a small archive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/pages/skin/guarded_bytes.h"
#include "tests/pages/skin/zip_builder.h"
#include "uifw/zip_package.h"

namespace {

using uifw::CZipPackage;

// Adds the digit i % 7 after each piece, so Repeated("ab", 3) is "ab0ab1ab2" and not a single
// repeated run.
std::string Repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece + std::to_string(i % 7);
    return text;
}

std::string AsText(const std::vector<unsigned char>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Writes value at `at`, low byte first, as the builder writes its fields.
void Patch32(std::string& bytes, std::size_t at, unsigned long value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Each test starts from a deflated layout, a stored picture and a deflated empty file; the
// constructor body runs after member initialisation, so layout and picture already hold their
// text.
class ZipPackage : public ::testing::Test {
protected:
    ZipPackage() {
        builder.Add("UI_HomePage.xml", layout);
        builder.Add("image/close.bmp", picture, false);
        builder.Add("empty.txt", "");
    }

    const std::string layout = Repeated("<Button name=\"btn\"/>", 400);
    const std::string picture = Repeated("BM\x01\x02", 300);
    ZipBuilder builder;
};

TEST_F(ZipPackage, ReadsStoredAndDeflatedEntriesInPlace) {
    const GuardedBytes bytes(builder.Build());
    CZipPackage package;
    ASSERT_TRUE(package.Attach(bytes.Data(), bytes.Length()));
    EXPECT_TRUE(package.IsAttached());
    // The package keeps the caller's pointer, so entries are read in place.
    EXPECT_EQ(package.Data(), bytes.Data());
    std::vector<unsigned char> contents;
    ASSERT_TRUE(package.ReadEntry("UI_HomePage.xml", contents));
    EXPECT_EQ(AsText(contents), layout);
    ASSERT_TRUE(package.ReadEntry("image/close.bmp", contents));
    EXPECT_EQ(AsText(contents), picture);
    ASSERT_TRUE(package.ReadEntry("empty.txt", contents));
    EXPECT_TRUE(contents.empty());
}

TEST_F(ZipPackage, NamesIgnoreLetterCaseAndSeparator) {
    const std::string archive = builder.Build();
    CZipPackage package;
    ASSERT_TRUE(package.Attach(archive.data(), archive.size()));
    std::vector<unsigned char> contents;
    for (const char* name : {"image\\close.bmp", "IMAGE\\Close.BMP", "Image/CLOSE.bmp", "ui_homepage.XML"}) {
        EXPECT_TRUE(package.ReadEntry(name, contents)) << name;
        EXPECT_FALSE(contents.empty()) << name;
    }
    // Only the whole path matches; each failed read must also leave contents empty, although the
    // previous loop left it filled.
    for (const char* name : {"close.bmp", "image/close.bm", "", "image//close.bmp"}) {
        EXPECT_FALSE(package.ReadEntry(name, contents)) << name;
        EXPECT_TRUE(contents.empty()) << name;
    }
}

TEST_F(ZipPackage, AcceptsAnEmptyArchiveAndAnArchiveComment) {
    // With no entries the archive is just the 22-byte end record; it attaches but finds nothing.
    const GuardedBytes empty(ZipBuilder().Build());
    CZipPackage package;
    EXPECT_TRUE(package.Attach(empty.Data(), empty.Length()));
    std::vector<unsigned char> contents;
    EXPECT_FALSE(package.ReadEntry("UI_HomePage.xml", contents));

    // The comment contains the end record's signature bytes, which the reader must not take for
    // the real record; the same package is attached again.
    builder.SetComment("built PK\x05\x06 by the skin script");
    const GuardedBytes commented(builder.Build());
    ASSERT_TRUE(package.Attach(commented.Data(), commented.Length()));
    EXPECT_TRUE(package.ReadEntry("UI_HomePage.xml", contents));
}

TEST_F(ZipPackage, RefusesWhatIsNoArchive) {
    CZipPackage package;
    EXPECT_FALSE(package.Attach(nullptr, 100));
    // The 21 zero bytes are one short of an end record; the 70000 bytes exceed an end record plus
    // the longest comment a 16-bit length allows.
    const std::vector<std::string> inputs = {"", "PK", std::string(21, '\0'), "PK\x03\x04 not really",
                                             std::string(70000, 'x')};
    for (const std::string& input : inputs) {
        const GuardedBytes bytes(input);
        EXPECT_FALSE(package.Attach(bytes.Data(), bytes.Length())) << input.size();
        EXPECT_FALSE(package.IsAttached());
        std::vector<unsigned char> contents;
        EXPECT_FALSE(package.ReadEntry("UI_HomePage.xml", contents));
    }
}

TEST_F(ZipPackage, DamagedEntriesFailAlone) {
    std::vector<std::size_t> local;
    std::size_t directory = 0;
    const std::string archive = builder.Build(&local, &directory);
    // Data follows the 30-byte local header and the name; the builder writes no extra field.
    const std::size_t layoutData = local[0] + 30 + std::string("UI_HomePage.xml").size();
    const std::size_t pictureData = local[1] + 30 + std::string("image/close.bmp").size();
    // The directory's first record is the layout's, since records follow the order of Add calls.
    const std::size_t layoutEntry = directory;

    struct Damage {
        const char* what;
        std::size_t at;
        unsigned long value;
        bool wide;
    };
    // Directory record offsets as Build writes them: flags at 8, method at 10, sizes at 20 and 24,
    // local header offset at 42; the local name length is at 26. Narrow patches change only one
    // byte.
    const std::vector<Damage> damages = {
        {"deflated data", layoutData + 5, 0xA5, false},
        {"stored data (CRC)", pictureData + 7, 0x00, false},
        {"local header signature", local[0], 0x12345678, true},
        {"local header offset past the end", layoutEntry + 42, 0x7FFFFFF0, true},
        {"compressed size past the end", layoutEntry + 20, 0x7FFFFFF0, true},
        {"uncompressed size too small", layoutEntry + 24, 10, true},
        {"uncompressed size too large", layoutEntry + 24, 100000, true},
        {"uncompressed size absurd", layoutEntry + 24, 0xFFFFFFFF, true},
        {"unknown method", layoutEntry + 10, 14, false},
        {"encrypted flag", layoutEntry + 8, 1, false},
        {"local name length wrong", local[0] + 26, 0xFFFF, false},
    };
    // The directory stays intact, so attaching must succeed; only the damaged entry may fail, with
    // empty contents, while empty.txt still reads.
    for (const Damage& damage : damages) {
        std::string damaged = archive;
        if (damage.wide) {
            Patch32(damaged, damage.at, damage.value);
        } else {
            damaged[damage.at] = static_cast<char>(damage.value);
        }
        const GuardedBytes bytes(damaged);
        CZipPackage package;
        ASSERT_TRUE(package.Attach(bytes.Data(), bytes.Length())) << damage.what;
        std::vector<unsigned char> contents;
        // Only the stored-data damage falls in the picture; the others hit the layout.
        const std::string damagedName = damage.at == pictureData + 7 ? "image/close.bmp" : "UI_HomePage.xml";
        EXPECT_FALSE(package.ReadEntry(damagedName, contents)) << damage.what;
        EXPECT_TRUE(contents.empty()) << damage.what;
        EXPECT_TRUE(package.ReadEntry("empty.txt", contents)) << damage.what;
    }
}

TEST_F(ZipPackage, DamagedDirectoriesAreRefused) {
    std::size_t directory = 0;
    const std::string archive = builder.Build(nullptr, &directory);
    // The end record is the last 22 bytes because this archive has no comment; its size is at 12
    // and the directory offset at 16.
    const std::size_t endRecord = archive.size() - 22;
    const std::vector<std::pair<std::size_t, unsigned long>> damages = {
        {endRecord + 16, 0x7FFFFFF0},            // directory offset
        {endRecord + 12, 0x7FFFFFF0},            // directory size
        {endRecord + 12, 10},                    // directory too short for its entries
        {directory, 0x11111111},                 // entry signature
        {directory + 28, 0xFFFF},                // name length past the directory
    };
    for (const auto& damage : damages) {
        std::string damaged = archive;
        // Values above 16 bits and the size field take a four-byte patch; the name length takes
        // two bytes, low first.
        if (damage.second > 0xFFFF || damage.first == endRecord + 12) {
            Patch32(damaged, damage.first, damage.second);
        } else {
            damaged[damage.first] = static_cast<char>(damage.second & 0xFF);
            damaged[damage.first + 1] = static_cast<char>(damage.second >> 8);
        }
        const GuardedBytes bytes(damaged);
        CZipPackage package;
        EXPECT_FALSE(package.Attach(bytes.Data(), bytes.Length())) << damage.first;
        EXPECT_FALSE(package.IsAttached());
    }
}

// Every byte spoiled in turn: the reader may refuse, but whatever it returns
// for an entry is either a failure or the true contents, and it never reads
// past the bytes it was given.
TEST_F(ZipPackage, SurvivesEverySpoiledByte) {
    // A small archive keeps the loop short, at three values per byte.
    ZipBuilder small;
    small.Add("UI_Installing.xml", Repeated("<Label/>", 20));
    small.Add("image/mini.bmp", "BM-mini", false);
    const std::string archive = small.Build();
    const std::string installing = Repeated("<Label/>", 20);
    for (std::size_t at = 0; at < archive.size(); ++at) {
        for (const unsigned char value : {0x00, 0xFF, 0x7F}) {
            std::string damaged = archive;
            damaged[at] = static_cast<char>(value);
            const GuardedBytes bytes(damaged);
            CZipPackage package;
            // Refusing is allowed; any entry that is read must come back exactly as built.
            if (!package.Attach(bytes.Data(), bytes.Length())) continue;
            std::vector<unsigned char> contents;
            if (package.ReadEntry("UI_Installing.xml", contents)) {
                EXPECT_EQ(AsText(contents), installing) << at;
            }
            if (package.ReadEntry("image/mini.bmp", contents)) {
                EXPECT_EQ(AsText(contents), "BM-mini") << at;
            }
        }
    }
    // Each prefix lacks at least the end record's last byte, and every one must be refused.
    for (std::size_t length = 0; length < archive.size(); ++length) {
        const GuardedBytes bytes(archive.substr(0, length));
        CZipPackage package;
        EXPECT_FALSE(package.Attach(bytes.Data(), bytes.Length())) << length;
    }
}

}  // namespace
