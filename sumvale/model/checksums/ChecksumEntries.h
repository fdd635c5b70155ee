// Names and checksum texts of the lines of a checksum file, kept compactly: the texts lie in a
// few large blocks, and each entry is a pointer and two lengths. A list of a million lines so
// takes little more memory than its file, instead of one allocation per text.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace Sumvale {

class ChecksumEntries {
public:
    std::size_t Count() const { return mEntries.size(); }
    // Positions count from 0.
    std::string_view Name(std::size_t Position) const;
    std::string_view Checksum(std::size_t Position) const;
    void Add(std::string_view Name, std::string_view Checksum);
    // The texts of a changed entry are stored anew; the old ones stay until Clear.
    void Set(std::size_t Position, std::string_view Name, std::string_view Checksum);
    void Remove(std::size_t Position);
    void Clear();
    // Takes over the entries of Later after these ones, their texts where they lie; Later is
    // left empty.
    void Append(ChecksumEntries&& Later);

private:
    struct Entry {
        const char* Text = nullptr; // the name, the checksum right after it
        std::size_t NameLength = 0;
        std::size_t ChecksumLength = 0;
    };

    Entry Store(std::string_view Name, std::string_view Checksum);
    std::vector<std::unique_ptr<char[]>>::iterator FilledBlocksEnd();

    std::vector<Entry> mEntries;
    std::vector<std::unique_ptr<char[]>> mBlocks; // texts never move once stored
    std::size_t mBlockFree = 0;                   // bytes left in the last block
};

} // namespace Sumvale
