/*
 * Tests the payload checksum record and the whole-file integrity check. Installer builds a file
 * whose CRC-32 covers everything from the header at 1 MiB onward. Check writes bytes to a
 * temporary file and runs CheckPayloadIntegrity with the flag. Each case changes one thing and
 * expects one result.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "config/payload_checksum.h"
#include "config/payload_integrity.h"

namespace {

constexpr std::size_t MiB = 1 << 20;
const std::string kFlag = "QX7zOffset";

// An installer file as the packager lays it out: image, filler ending in
// the checksum record, the header at 1 MiB, then payload bytes.
std::string Installer(std::size_t payloadSize) {
    std::string file(MiB + payloadSize, '\0');
    // 4000 letters stand for the program image, which no checksum covers.
    for (std::size_t i = 0; i < 4000; ++i) file[i] = static_cast<char>('A' + i % 26);
    file.replace(MiB, kFlag.size(), kFlag);
    file.replace(MiB + 50, 7, "1000100");
    // Filler of i*7 mod 251 varies with position, so the payload is not one repeated byte.
    for (std::size_t i = MiB + 100; i < file.size(); ++i) file[i] = static_cast<char>(i * 7 % 251);
    PayloadChecksum checksum;
    checksum.start = MiB;
    // The covered length ends where the built file ends, so bytes appended later, such as a
    // signature, lie outside it.
    checksum.length = file.size() - MiB;
    checksum.crc = ContinueCrc32(0, file.data() + MiB, checksum.length);
    // The record fills the last kChecksumRecordSize bytes before the header, overwriting zero
    // filler.
    file.replace(MiB - kChecksumRecordSize, kChecksumRecordSize, FormatChecksumRecord(checksum));
    return file;
}

PayloadIntegrity Check(const std::string& bytes) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::tmpfile(), &std::fclose);
    if (!file) return PayloadIntegrity::Unreadable;
    std::fwrite(bytes.data(), 1, bytes.size(), file.get());
    // Flushing moves the written bytes out of the stream's buffer before the check reads the file.
    std::fflush(file.get());
    return CheckPayloadIntegrity(file.get(), kFlag);
}

TEST(PayloadChecksum, RecordRoundTripsAndRefusesAnythingElse) {
    PayloadChecksum written;
    written.start = 3145728;
    written.length = 209715300;
    written.crc = 0xDEADBEEF;
    const std::string record = FormatChecksumRecord(written);
    ASSERT_EQ(record.size(), kChecksumRecordSize);
    // A tag, a 12-digit start and a 12-digit length, then the CRC as 8 upper-case hex digits.
    EXPECT_EQ(record.substr(0, 42), "QXCRC32 000003145728 000209715300 DEADBEEF");
    PayloadChecksum read;
    ASSERT_TRUE(ParseChecksumRecord(record.data(), read));
    EXPECT_EQ(read.start, written.start);
    EXPECT_EQ(read.length, written.length);
    EXPECT_EQ(read.crc, written.crc);
    // zlib's CRC-32 of "123456789".
    EXPECT_EQ(ContinueCrc32(0, "123456789", 9), 0xCBF43926u);

    // Changing any of these bytes, in the tag, either number, the CRC or the rest of the record,
    // must make parsing fail.
    for (const std::size_t at : {0u, 8u, 20u, 33u, 41u, 50u, 63u}) {
        std::string broken = record;
        broken[at] = broken[at] == 'x' ? 'y' : 'x';
        EXPECT_FALSE(ParseChecksumRecord(broken.data(), read)) << "byte " << at;
    }
    EXPECT_FALSE(ParseChecksumRecord(std::string(kChecksumRecordSize, '\0').data(), read));
}

TEST(PayloadIntegrity, OnlyAWholeUnchangedPayloadPasses) {
    // Beyond the next mebibyte: the last whole mebibyte is never probed.
    const std::string whole = Installer(MiB + 300000);
    struct Case {
        const char* name;
        std::string bytes;
        PayloadIntegrity expected;
    };
    std::string flippedPayload = whole;
    flippedPayload[MiB + 200000] ^= 0x01;
    std::string flippedHeader = whole;
    flippedHeader[MiB + 52] ^= 0x01;
    std::string flippedLast = whole;
    flippedLast.back() ^= 0x80;
    std::string flippedImage = whole;
    flippedImage[100] ^= 0x01;
    std::string noRecord = whole;
    noRecord.replace(MiB - kChecksumRecordSize, kChecksumRecordSize,
                     std::string(kChecksumRecordSize, '\0'));
    std::string otherStart = whole;
    // Zeroing the record's start field makes it describe a header at 0 instead of at 1 MiB, so it
    // no longer counts as this header's record.
    otherStart.replace(MiB - kChecksumRecordSize + 8, 12, "000000000000");
    std::string noHeader = whole;
    // Changing the first flag byte hides the header.
    noHeader[MiB] = 'q';
    std::string longer = whole + "trailing signature";
    // Cutting to MiB + 200 bytes leaves the header only in the final, unprobed mebibyte, so the
    // result is NoHeader rather than Truncated.
    const Case cases[] = {
        {"intact", whole, PayloadIntegrity::Intact},
        {"signature appended", longer, PayloadIntegrity::Intact},
        // The image is not covered: signing changes it.
        {"image byte flipped", flippedImage, PayloadIntegrity::Intact},
        {"payload byte flipped", flippedPayload, PayloadIntegrity::Altered},
        {"header number flipped", flippedHeader, PayloadIntegrity::Altered},
        {"last byte flipped", flippedLast, PayloadIntegrity::Altered},
        {"truncated by one byte", whole.substr(0, whole.size() - 1), PayloadIntegrity::Truncated},
        {"truncated inside the payload", whole.substr(0, 2 * MiB + 10), PayloadIntegrity::Truncated},
        {"truncated to the last mebibyte", whole.substr(0, MiB + 200), PayloadIntegrity::NoHeader},
        {"truncated before the header", whole.substr(0, MiB - 10), PayloadIntegrity::NoHeader},
        {"no record", noRecord, PayloadIntegrity::NoRecord},
        {"record for another header", otherStart, PayloadIntegrity::NoRecord},
        {"no header", noHeader, PayloadIntegrity::NoHeader},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Check(c.bytes), c.expected) << c.name;
    }
}

}  // namespace
