#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes small zip archives in memory, with the knobs a test needs to damage them.
class ZipBuilder {
public:
    struct Entry {
        std::string name;
        std::string contents;
        bool deflate = true;
        std::uint16_t flags = 0;
    };

    void Add(const std::string& name, const std::string& contents, bool deflate = true) {
        entries_.push_back(Entry{name, contents, deflate, 0});
    }
    void AddEntry(const Entry& entry) { entries_.push_back(entry); }
    void SetComment(const std::string& comment) { comment_ = comment; }

    // The archive; `localOffsets` receives where each entry's local header starts
    // and `directoryOffset` where the central directory starts.
    std::string Build(std::vector<std::size_t>* localOffsets = nullptr,
                      std::size_t* directoryOffset = nullptr) const;

private:
    std::vector<Entry> entries_;
    std::string comment_;
};

// Raw deflate (no zlib header), as zip stores it.
std::string DeflateRaw(const std::string& data);
