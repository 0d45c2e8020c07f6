#include "pe_resources.h"

#include <optional>
#include <vector>

namespace mkinstaller {
namespace {

constexpr std::uint32_t kPeSignature = 0x00004550;  // "PE\0\0"
constexpr std::uint16_t kPe32Magic = 0x10b;
constexpr std::uint16_t kPe32PlusMagic = 0x20b;
// Where NumberOfRvaAndSizes sits in the optional header; the data directory
// table follows it.
constexpr std::uint64_t kPe32DirectoryCountOffset = 92;
constexpr std::uint64_t kPe32PlusDirectoryCountOffset = 108;
constexpr std::uint32_t kResourceDirectoryIndex = 2;
constexpr std::uint64_t kCoffHeaderSize = 20;
constexpr std::uint64_t kSectionHeaderSize = 40;
constexpr std::uint32_t kHighBit = 0x80000000u;

std::optional<std::uint16_t> readU16(const Bytes& bytes, std::uint64_t offset) {
    if (offset > bytes.size() || bytes.size() - offset < 2) return std::nullopt;
    return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

std::optional<std::uint32_t> readU32(const Bytes& bytes, std::uint64_t offset) {
    const auto low = readU16(bytes, offset);
    const auto high = readU16(bytes, offset + 2);
    if (!low || !high) return std::nullopt;
    return static_cast<std::uint32_t>(*low) | static_cast<std::uint32_t>(*high) << 16;
}

struct Section {
    std::uint32_t virtualAddress;
    std::uint32_t rawSize;
    std::uint32_t rawOffset;
};

struct ResourceEntry {
    std::uint32_t nameField;
    std::uint32_t dataField;

    bool isNamed() const { return (nameField & kHighBit) != 0; }
    bool isDirectory() const { return (dataField & kHighBit) != 0; }
    std::uint32_t nameOffset() const { return nameField & ~kHighBit; }
    std::uint32_t targetOffset() const { return dataField & ~kHighBit; }
};

class PeImage {
public:
    static Result<PeImage> parse(const Bytes& image);

    // File offset of `size` bytes at `rva`, provided they are stored in the file.
    std::optional<std::uint64_t> fileOffsetOf(std::uint64_t rva, std::uint64_t size) const {
        for (const Section& section : sections_) {
            if (rva < section.virtualAddress) continue;
            const std::uint64_t intoSection = rva - section.virtualAddress;
            if (intoSection >= section.rawSize || section.rawSize - intoSection < size) continue;
            const std::uint64_t offset = section.rawOffset + intoSection;
            if (offset > image_->size() || image_->size() - offset < size) return std::nullopt;
            return offset;
        }
        return std::nullopt;
    }

    const Bytes& bytes() const { return *image_; }
    // 0 when the image has no resources.
    std::uint32_t resourceRva() const { return resourceRva_; }

private:
    const Bytes* image_ = nullptr;
    std::vector<Section> sections_;
    std::uint32_t resourceRva_ = 0;
};

Result<PeImage> PeImage::parse(const Bytes& image) {
    if (image.size() < 2 || image[0] != 'M' || image[1] != 'Z') return Error{"not a PE file (no MZ signature)"};
    const auto peOffset = readU32(image, 0x3c);
    if (!peOffset || readU32(image, *peOffset) != kPeSignature) return Error{"not a PE file (no PE signature)"};

    const std::uint64_t coff = std::uint64_t{*peOffset} + 4;
    const auto sectionCount = readU16(image, coff + 2);
    const auto optionalSize = readU16(image, coff + 16);
    const std::uint64_t optional = coff + kCoffHeaderSize;
    const auto magic = readU16(image, optional);
    if (!sectionCount || !optionalSize || !magic) return Error{"truncated PE headers"};

    std::uint64_t directoryCountOffset = 0;
    if (*magic == kPe32Magic) {
        directoryCountOffset = kPe32DirectoryCountOffset;
    } else if (*magic == kPe32PlusMagic) {
        directoryCountOffset = kPe32PlusDirectoryCountOffset;
    } else {
        return Error{"unknown PE optional header kind"};
    }
    const std::uint64_t resourceEntryOffset = directoryCountOffset + 4 + 8 * kResourceDirectoryIndex;
    const auto directoryCount = readU32(image, optional + directoryCountOffset);
    if (!directoryCount) return Error{"truncated PE headers"};

    PeImage pe;
    pe.image_ = &image;
    if (*directoryCount > kResourceDirectoryIndex && *optionalSize >= resourceEntryOffset + 8) {
        const auto resourceRva = readU32(image, optional + resourceEntryOffset);
        const auto resourceSize = readU32(image, optional + resourceEntryOffset + 4);
        if (!resourceRva || !resourceSize) return Error{"truncated PE headers"};
        if (*resourceSize != 0) pe.resourceRva_ = *resourceRva;
    }

    const std::uint64_t sectionTable = optional + *optionalSize;
    for (std::uint64_t index = 0; index < *sectionCount; ++index) {
        const std::uint64_t header = sectionTable + index * kSectionHeaderSize;
        const auto virtualAddress = readU32(image, header + 12);
        const auto rawSize = readU32(image, header + 16);
        const auto rawOffset = readU32(image, header + 20);
        if (!virtualAddress || !rawSize || !rawOffset) return Error{"truncated PE section table"};
        pe.sections_.push_back(Section{*virtualAddress, *rawSize, *rawOffset});
    }
    return pe;
}

// Reads the resource directory at `offset` from the start of the resource section.
Result<std::vector<ResourceEntry>> readDirectory(const PeImage& pe, std::uint32_t offset) {
    const std::uint64_t rva = std::uint64_t{pe.resourceRva()} + offset;
    const auto header = pe.fileOffsetOf(rva, 16);
    if (!header) return Error{"damaged resource directory"};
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
    const std::uint64_t rva = std::uint64_t{pe.resourceRva()} + entry.nameOffset();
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
        if (!entry.isNamed() && entry.nameField == id) return &entry;
    }
    return nullptr;
}

Result<Bytes> readData(const PeImage& pe, const ResourceEntry& entry) {
    const auto dataEntry = pe.fileOffsetOf(std::uint64_t{pe.resourceRva()} + entry.targetOffset(), 8);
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
    if (pe.value().resourceRva() == 0) return Error{missing + " (the file has no resources at all)"};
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
    if (!language && !languages.value().empty()) language = &languages.value().front();
    if (!language || language->isDirectory()) return Error{missing};
    return readData(pe.value(), *language);
}

}  // namespace mkinstaller
