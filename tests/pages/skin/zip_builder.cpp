/*
 * Assembles zip archives in memory for tests: each entry's data is optionally raw-deflated with
 * zlib and written after a local header, while its central directory record goes to a second
 * buffer. After the last entry that buffer is appended and closed by an end record and the archive
 * comment. Every multi-byte field is written little-endian by the two helpers.
 */
#include "tests/pages/skin/zip_builder.h"

#include <zlib.h>

namespace {

// Put16(out, 0x1234) appends 0x34 then 0x12, the byte order zip fields use.
void Put16(std::string& out, unsigned value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, unsigned long value) {
    Put16(out, static_cast<unsigned>(value & 0xFFFF));
    Put16(out, static_cast<unsigned>((value >> 16) & 0xFFFF));
}

}  // namespace

std::string DeflateRaw(const std::string& data) {
    z_stream stream{};
    // Negative window bits give a bare deflate stream without the zlib header and checksum, the
    // form zip entries hold.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // Sizing the buffer with deflateBound lets one Z_FINISH call produce the whole stream;
    // total_out then trims the unused tail.
    std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(&out[0]);
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::string ZipBuilder::Build(std::vector<std::size_t>* localOffsets, std::size_t* directoryOffset) const {
    std::string archive;
    std::string directory;
    for (const Entry& entry : entries_) {
        // Method 8 means deflated and 0 stored; the CRC covers the uncompressed contents either
        // way.
        const std::string packed = entry.deflate ? DeflateRaw(entry.contents) : entry.contents;
        const unsigned method = entry.deflate ? 8 : 0;
        const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(entry.contents.data()),
                                static_cast<uInt>(entry.contents.size()));
        // Reported offsets are appended to the caller's vector, which is not cleared first.
        const std::size_t local = archive.size();
        if (localOffsets != nullptr) localOffsets->push_back(local);

        // Local header of 30 fixed bytes: flags at 6, method at 8, CRC at 14, sizes at 18 and 22,
        // name length at 26, then the name and the data with no extra field.
        Put32(archive, 0x04034b50);
        Put16(archive, 20);
        Put16(archive, entry.flags);
        Put16(archive, method);
        Put32(archive, 0);  // time and date
        Put32(archive, crc);
        Put32(archive, static_cast<unsigned long>(packed.size()));
        Put32(archive, static_cast<unsigned long>(entry.contents.size()));
        Put16(archive, static_cast<unsigned>(entry.name.size()));
        Put16(archive, 0);
        archive += entry.name;
        archive += packed;

        // Record layout: flags at 8, method at 10, sizes at 20 and 24, name length at 28, local
        // header offset at 42, name at 46.
        Put32(directory, 0x02014b50);
        Put16(directory, 20);
        Put16(directory, 20);
        Put16(directory, entry.flags);
        Put16(directory, method);
        Put32(directory, 0);
        Put32(directory, crc);
        Put32(directory, static_cast<unsigned long>(packed.size()));
        Put32(directory, static_cast<unsigned long>(entry.contents.size()));
        Put16(directory, static_cast<unsigned>(entry.name.size()));
        Put16(directory, 0);  // extra
        Put16(directory, 0);  // comment
        Put16(directory, 0);  // disk
        Put16(directory, 0);  // internal attributes
        Put32(directory, 0);  // external attributes
        Put32(directory, static_cast<unsigned long>(local));
        directory += entry.name;
    }
    if (directoryOffset != nullptr) *directoryOffset = archive.size();
    const std::size_t start = archive.size();
    archive += directory;
    Put32(archive, 0x06054b50);
    Put16(archive, 0);
    Put16(archive, 0);
    Put16(archive, static_cast<unsigned>(entries_.size()));
    Put16(archive, static_cast<unsigned>(entries_.size()));
    Put32(archive, static_cast<unsigned long>(directory.size()));
    Put32(archive, static_cast<unsigned long>(start));
    Put16(archive, static_cast<unsigned>(comment_.size()));
    archive += comment_;
    return archive;
}
