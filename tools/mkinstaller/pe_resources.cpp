/*
 * Walks the PE resource tree from type name to numeric id to language, then copies one resource's
 * bytes. Each step reads a directory or entry through PeImage::fileOffsetOf. Offsets inside the
 * tree count from the resource section's RVA, while the final data entry holds an image RVA.
 * Because fileOffsetOf has already checked the whole range against the file, the readU16/readU32
 * results within it are dereferenced directly.
 */
#include "pe_resources.h"

#include <vector>

#include "pe_image.h"

namespace mkinstaller {
namespace {

constexpr std::uint32_t kHighBit = 0x80000000u;

// A raw 8-byte directory entry. The high bit of nameField marks a name string rather than an id,
// and the high bit of dataField marks a subdirectory rather than a data entry; the low bits are
// offsets from the resource section's start.
struct ResourceEntry {
    std::uint32_t nameField;
    std::uint32_t dataField;

    bool isNamed() const { return (nameField & kHighBit) != 0; }
    bool isDirectory() const { return (dataField & kHighBit) != 0; }
    std::uint32_t nameOffset() const { return nameField & ~kHighBit; }
    std::uint32_t targetOffset() const { return dataField & ~kHighBit; }
};

// The resource section's RVA; 0 when the image has no resources.
std::uint32_t resourceRva(const PeImage& pe) {
    const DataDirectory resources = pe.directory(kResourceDirectory);
    return resources.size != 0 ? resources.address : 0;
}

// Reads the resource directory at `offset` from the start of the resource section.
Result<std::vector<ResourceEntry>> readDirectory(const PeImage& pe, std::uint32_t offset) {
    const std::uint64_t rva = std::uint64_t{resourceRva(pe)} + offset;
    const auto header = pe.fileOffsetOf(rva, 16);
    if (!header) return Error{"damaged resource directory"};
    // The 16-byte header holds the count of named entries at offset 12 and of id entries at 14.
    // Both kinds follow it as one array, so 2 named and 3 id entries give 5 entries, 40 bytes
    // starting at rva + 16.
    const std::uint64_t count = std::uint64_t{*readU16(pe.bytes(), *header + 12)} + *readU16(pe.bytes(), *header + 14);
    const auto entries = pe.fileOffsetOf(rva + 16, count * 8);
    if (!entries) return Error{"damaged resource directory"};

    std::vector<ResourceEntry> result;
    for (std::uint64_t index = 0; index < count; ++index) {
        const std::uint64_t entry = *entries + index * 8;
        result.push_back(ResourceEntry{*readU32(pe.bytes(), entry), *readU32(pe.bytes(), entry + 4)});
    }
    return result;
}

bool nameEquals(const PeImage& pe, const ResourceEntry& entry, std::string_view expected) {
    // A name is a 16-bit length followed by that many UTF-16 units. Each unit must equal the
    // expected ASCII byte, so the match is case-sensitive.
    const std::uint64_t rva = std::uint64_t{resourceRva(pe)} + entry.nameOffset();
    const auto length = pe.fileOffsetOf(rva, 2);
    if (!length || *readU16(pe.bytes(), *length) != expected.size()) return false;
    const auto text = pe.fileOffsetOf(rva + 2, expected.size() * 2);
    if (!text) return false;
    for (std::size_t index = 0; index < expected.size(); ++index) {
        if (*readU16(pe.bytes(), *text + index * 2) != static_cast<unsigned char>(expected[index])) return false;
    }
    return true;
}

const ResourceEntry* findByName(const PeImage& pe, const std::vector<ResourceEntry>& entries,
                                std::string_view name) {
    for (const ResourceEntry& entry : entries) {
        if (entry.isNamed() && nameEquals(pe, entry, name)) return &entry;
    }
    return nullptr;
}

const ResourceEntry* findById(const std::vector<ResourceEntry>& entries, std::uint16_t id) {
    for (const ResourceEntry& entry : entries) {
        // Compares the whole nameField, which for an id entry (high bit clear) is the id itself.
        if (!entry.isNamed() && entry.nameField == id) return &entry;
    }
    return nullptr;
}

Result<Bytes> readData(const PeImage& pe, const ResourceEntry& entry) {
    // The data entry starts with the data's RVA and size; unlike the tree offsets, that RVA is
    // relative to the image, not the resource section.
    const auto dataEntry = pe.fileOffsetOf(std::uint64_t{resourceRva(pe)} + entry.targetOffset(), 8);
    if (!dataEntry) return Error{"damaged resource directory"};
    const std::uint32_t dataRva = *readU32(pe.bytes(), *dataEntry);
    const std::uint32_t dataSize = *readU32(pe.bytes(), *dataEntry + 4);
    const auto data = pe.fileOffsetOf(dataRva, dataSize);
    if (!data) return Error{"resource data lies outside the file"};
    const auto begin = pe.bytes().begin() + static_cast<std::ptrdiff_t>(*data);
    return Bytes(begin, begin + dataSize);
}

}  // namespace

Result<Bytes> readPeResource(const Bytes& image, std::string_view typeName, std::uint16_t id,
                             std::uint16_t preferredLanguage) {
    const Result<PeImage> pe = PeImage::parse(image);
    if (!pe.ok()) return Error{pe.error()};

    const std::string missing = "no resource \"" + std::string(typeName) + "\" " + std::to_string(id);
    // Checked first so that a file with no resource directory gets its own message rather than
    // 'damaged resource directory'.
    if (resourceRva(pe.value()) == 0) return Error{missing + " (the file has no resources at all)"};
    // The root directory sits at offset 0 of the resource section.
    const auto types = readDirectory(pe.value(), 0);
    if (!types.ok()) return Error{types.error()};
    const ResourceEntry* type = findByName(pe.value(), types.value(), typeName);
    if (!type || !type->isDirectory()) return Error{missing};

    const auto names = readDirectory(pe.value(), type->targetOffset());
    if (!names.ok()) return Error{names.error()};
    const ResourceEntry* name = findById(names.value(), id);
    if (!name || !name->isDirectory()) return Error{missing};

    const auto languages = readDirectory(pe.value(), name->targetOffset());
    if (!languages.ok()) return Error{languages.error()};
    const ResourceEntry* language = findById(languages.value(), preferredLanguage);
    // Falls back to the first listed entry when the preferred language is absent; an empty
    // language list stays null and is reported as missing.
    if (!language && !languages.value().empty()) language = &languages.value().front();
    // The leaf must be a data entry; a directory at this depth is treated as missing.
    if (!language || language->isDirectory()) return Error{missing};
    return readData(pe.value(), *language);
}

}  // namespace mkinstaller
