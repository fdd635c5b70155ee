#include "sumvale/model/checksums/ChecksumEntries.h"

#include <algorithm>
#include <iterator>

namespace Sumvale {

namespace {
constexpr std::size_t BlockSize = 1 << 20;
} // namespace

std::string_view ChecksumEntries::Name(std::size_t Position) const {
    const Entry& entry = mEntries[Position];
    return {entry.Text, entry.NameLength};
}

std::string_view ChecksumEntries::Checksum(std::size_t Position) const {
    const Entry& entry = mEntries[Position];
    return {entry.Text + entry.NameLength, entry.ChecksumLength};
}

void ChecksumEntries::Add(std::string_view Name, std::string_view Checksum) {
    mEntries.push_back(Store(Name, Checksum));
}

void ChecksumEntries::Set(std::size_t Position, std::string_view Name, std::string_view Checksum) {
    mEntries[Position] = Store(Name, Checksum);
}

void ChecksumEntries::Remove(std::size_t Position) {
    mEntries.erase(mEntries.begin() + static_cast<std::ptrdiff_t>(Position));
}

void ChecksumEntries::Clear() {
    std::vector<Entry>().swap(mEntries);
    mBlocks.clear();
    mBlockFree = 0;
}

void ChecksumEntries::Append(ChecksumEntries&& Later) {
    mEntries.insert(mEntries.end(), Later.mEntries.begin(), Later.mEntries.end());
    mBlocks.insert(FilledBlocksEnd(), std::make_move_iterator(Later.mBlocks.begin()),
                   std::make_move_iterator(Later.mBlocks.end()));
    Later.Clear();
}

// Where a block that takes no more texts goes: before the one still being filled.
std::vector<std::unique_ptr<char[]>>::iterator ChecksumEntries::FilledBlocksEnd() {
    return mBlocks.empty() ? mBlocks.end() : mBlocks.end() - 1;
}

ChecksumEntries::Entry ChecksumEntries::Store(std::string_view Name, std::string_view Checksum) {
    const std::size_t length = Name.size() + Checksum.size();
    if (length == 0)
        return {};
    char* text;
    if (length > BlockSize / 4) {
        // A long text gets a block of its own, kept before the one still being filled.
        auto block = std::make_unique<char[]>(length);
        text = block.get();
        mBlocks.insert(FilledBlocksEnd(), std::move(block));
    } else {
        if (length > mBlockFree) {
            mBlocks.push_back(std::make_unique_for_overwrite<char[]>(BlockSize));
            mBlockFree = BlockSize;
        }
        text = mBlocks.back().get() + (BlockSize - mBlockFree);
        mBlockFree -= length;
    }
    // Either text may be an empty view without data, which memcpy may not be given.
    std::copy(Checksum.begin(), Checksum.end(), std::copy(Name.begin(), Name.end(), text));
    return {text, Name.size(), Checksum.size()};
}

} // namespace Sumvale
