/*
 * Encodes and decodes the journal's bytes. JournalHeader and EncodeJournalRecord build what a
 * writer appends, and ParseJournal walks a whole file back into records. PutU32 writes integers
 * and BodyReader::U32 reads them, both little-endian, and each record's zlib CRC-32 covers its
 * length prefix and body. BodyReader bounds every read by the bytes left, and DecodeBody accepts a
 * record only when its body is used up exactly. The parser stops at the first frame whose length,
 * CRC or body does not check out, and reports how far the sound part reaches.
 */
#include "actions/journal_format.h"

#include <cstring>

#include <zlib.h>

namespace {

constexpr char kMagic[] = "QXJOURNL";
constexpr std::size_t kMagicSize = 8;
// Far beyond any record we write (a registry value, a few paths); a length
// above it is damage, not a record.
constexpr std::uint32_t kMaxBodySize = 1u << 20;
// Caps the text count before the texts are sized, so a damaged count cannot ask for a huge vector.
constexpr std::uint32_t kMaxTexts = 16;

void PutU32(std::string& out, std::uint32_t value) {
    // Lowest byte first: 0x01020304 goes out as 04 03 02 01.
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

std::uint32_t Crc32(const char* bytes, std::size_t size) {
    return static_cast<std::uint32_t>(
        ::crc32(0, reinterpret_cast<const Bytef*>(bytes), static_cast<uInt>(size)));
}

// Reads the body of one record; false at anything that does not fit.
class BodyReader {
public:
    BodyReader(const char* bytes, std::size_t size) : bytes_(bytes), left_(size) {}

    bool U32(std::uint32_t& value) {
        if (left_ < 4) return false;
        value = 0;
        // Walks from the highest byte down, so bytes 01 00 00 00 give 1.
        for (int index = 3; index >= 0; --index) {
            value = (value << 8) | static_cast<unsigned char>(bytes_[index]);
        }
        Skip(4);
        return true;
    }
    bool Text(std::wstring& text) {
        std::uint32_t units = 0;
        // Each unit takes two bytes, so 3 units need 6 bytes left; comparing with left_/2 avoids
        // doubling a damaged count.
        if (!U32(units) || units > left_ / 2) return false;
        text.resize(units);
        for (std::uint32_t index = 0; index < units; ++index) {
            text[index] = static_cast<wchar_t>(static_cast<unsigned char>(bytes_[2 * index]) |
                                               static_cast<unsigned char>(bytes_[2 * index + 1]) << 8);
        }
        Skip(std::size_t{units} * 2);
        return true;
    }
    bool Data(std::string& data) {
        std::uint32_t size = 0;
        if (!U32(size) || size > left_) return false;
        data.assign(bytes_, size);
        Skip(size);
        return true;
    }
    bool AtEnd() const { return left_ == 0; }

private:
    void Skip(std::size_t count) {
        bytes_ += count;
        left_ -= count;
    }
    const char* bytes_;
    std::size_t left_;
};

bool DecodeBody(const char* bytes, std::size_t size, JournalRecord& record) {
    BodyReader reader(bytes, size);
    std::uint32_t textCount = 0;
    if (!reader.U32(record.kind) || !reader.U32(record.flags) || !reader.U32(record.valueType) ||
        !reader.U32(textCount) || textCount > kMaxTexts) {
        return false;
    }
    record.texts.resize(textCount);
    for (std::wstring& text : record.texts) {
        if (!reader.Text(text)) return false;
    }
    // Bytes left after the data mean the body does not match its length, so the record is refused.
    return reader.Data(record.data) && reader.AtEnd();
}

std::uint32_t LoadU32(const char* bytes) {
    // Callers make sure 4 bytes are there, so the reader's result is not checked.
    BodyReader reader(bytes, 4);
    std::uint32_t value = 0;
    reader.U32(value);
    return value;
}

}  // namespace

const std::wstring& JournalRecord::Text(std::size_t index) const {
    // A static empty string lets the returned reference outlive the call when the index is out of
    // range.
    static const std::wstring none;
    return index < texts.size() ? texts[index] : none;
}

JournalRecord MakeJournalRecord(JournalRecordKind kind, std::vector<std::wstring> texts,
                                std::uint32_t flags) {
    JournalRecord record;
    record.kind = static_cast<std::uint32_t>(kind);
    record.flags = flags;
    record.texts = std::move(texts);
    return record;
}

std::string JournalHeader() {
    std::string header(kMagic, kMagicSize);
    PutU32(header, kJournalVersion);
    return header;
}

std::string EncodeJournalRecord(const JournalRecord& record) {
    std::string body;
    PutU32(body, record.kind);
    PutU32(body, record.flags);
    PutU32(body, record.valueType);
    PutU32(body, static_cast<std::uint32_t>(record.texts.size()));
    for (const std::wstring& text : record.texts) {
        PutU32(body, static_cast<std::uint32_t>(text.size()));
        for (const wchar_t unit : text) {
            // Low byte first, the order BodyReader::Text reads back.
            body.push_back(static_cast<char>(unit & 0xFF));
            body.push_back(static_cast<char>((unit >> 8) & 0xFF));
        }
    }
    PutU32(body, static_cast<std::uint32_t>(record.data.size()));
    body += record.data;

    std::string framed;
    PutU32(framed, static_cast<std::uint32_t>(body.size()));
    framed += body;
    // The CRC covers the length prefix and the body, not itself.
    PutU32(framed, Crc32(framed.data(), framed.size()));
    return framed;
}

ParsedJournal ParseJournal(const char* bytes, std::size_t size) {
    ParsedJournal parsed;
    const std::string header = JournalHeader();
    if (size < kJournalHeaderSize) {
        // A kill while the header was written leaves a start of it.
        const bool headerStart =
            size == 0 ||
            std::memcmp(bytes, header.data(), size < kMagicSize ? size : kMagicSize) == 0;
        // An empty file, or one that starts like the header, reads as a journal with no records
        // and soundLength 0. With 9 to 11 bytes only the magic is compared. Anything else this
        // short stays Foreign, the default status.
        if (headerStart) parsed.status = JournalParseStatus::Read;
        return parsed;
    }
    if (std::memcmp(bytes, kMagic, kMagicSize) != 0) return parsed;
    const std::uint32_t version = LoadU32(bytes + kMagicSize);
    // Version 0 leaves the status Foreign.
    if (version == 0) return parsed;
    if (version > kJournalVersion) {
        parsed.status = JournalParseStatus::Newer;
        return parsed;
    }
    parsed.status = JournalParseStatus::Read;
    std::size_t position = kJournalHeaderSize;
    parsed.soundLength = position;
    // Eight bytes is the smallest frame: a length and a CRC around an empty body.
    while (size - position >= 8) {
        const std::uint32_t bodySize = LoadU32(bytes + position);
        // The body, with its length and CRC, must fit in what remains; a larger length is damage
        // or a torn tail.
        if (bodySize > kMaxBodySize || bodySize > size - position - 8) break;
        const std::size_t framedSize = 4 + std::size_t{bodySize};
        // A CRC mismatch, as from a torn or damaged record, ends the walk.
        if (LoadU32(bytes + position + framedSize) != Crc32(bytes + position, framedSize)) break;
        JournalRecord record;
        if (!DecodeBody(bytes + position + 4, bodySize, record)) break;
        parsed.records.push_back(std::move(record));
        // With bodySize 20 at position 12, the CRC is read at 36 and the next record starts at 40.
        // soundLength moves only after a record is accepted, so a torn tail is never counted.
        position += framedSize + 4;
        parsed.soundLength = position;
    }
    return parsed;
}
