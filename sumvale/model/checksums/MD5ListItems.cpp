/*
 * Keeps a checksum file as two parallel stores, the name and checksum texts in mEntries and the
 * sizes in mSizes, and hands out items that are just a list pointer and a position. Reads and
 * changes through an item go straight to those stores, which are mutable so that a const list
 * allows it. OpenFile fills both stores through MD5LineDetector, with sizes at 0 until an item's
 * SetSize is called. Code that adds or removes an entry must do so in both stores.
 */
#include "sumvale/model/checksums/MD5ListItems.h"

#include <algorithm>

#include "platform/core/RuntimeErrors.h"
#include "sumvale/model/checksums/ChecksumListReader.h"
#include "sumvale/model/files/FileHelpers.h"
#include "sumvale/model/program/StatusColours.h"
#include "sumvale/model/splitting/SplitNameTag.h"

namespace Sumvale {

namespace {

struct StateDescription {
    const char* Text;
    std::int32_t Color;
};

// Indexed by the MD5ListState values, so the rows must stay in the order of that enum: state 4,
// md5lsFileLocked, reads "File Locked".
const StateDescription StateTable[] = {
    {"Not Started", StatusColours::Black},
    {"Complete", StatusColours::PerfectBlue},
    {"Failed", StatusColours::Red},
    {"File Missing/.MD5 File Damaged", StatusColours::Teal},
    {"File Locked", StatusColours::Green},
    {"Skipped", StatusColours::DarkBlue},
    {"MD5 Missing", StatusColours::Teal},
    {"MD5 Locked", StatusColours::Green},
    {"Complete (MD5 files contains an invalid checksum)", StatusColours::Red},
    {"Complete (MD5 mismatch)", StatusColours::Red},
};

const StateDescription UnknownState = {"Unknown", StatusColours::Black};

// SetState accepts any number, so a negative one or one past the table gets the Unknown entry
// instead of an index outside the array.
const StateDescription& DescribeState(std::int32_t state) {
    constexpr auto count = static_cast<std::int32_t>(std::size(StateTable));
    return state >= 0 && state < count ? StateTable[state] : UnknownState;
}

} // namespace

std::string MD5ListItem::Name() const {
    return std::string(mList->mEntries.Name(mPosition));
}

void MD5ListItem::SetName(const std::string& Value) const {
    // Set writes name and checksum together, so the one that stays is passed back in.
    mList->mEntries.Set(mPosition, Value, mList->mEntries.Checksum(mPosition));
}

std::string MD5ListItem::MD5() const {
    return std::string(mList->mEntries.Checksum(mPosition));
}

void MD5ListItem::SetMD5(const std::string& Value) const {
    mList->mEntries.Set(mPosition, mList->mEntries.Name(mPosition), Value);
}

std::int64_t MD5ListItem::Size() const {
    return mList->mSizes[mPosition];
}

void MD5ListItem::SetSize(std::int64_t Value) const {
    mList->mSizes[mPosition] = Value;
}

MD5ListItem MD5ListItems::Item(std::int32_t Index) const {
    if (Index < 1 || Index > Count())
        platform::runtime::Raise(platform::runtime::SubscriptOutOfRange, "MD5ListItems");
    return {*this, static_cast<std::size_t>(Index - 1)};
}

void MD5ListItems::Clear() {
    mSplitFileName.clear();
    mEntries.Clear();
    // Swapping with an empty temporary gives the memory back, which clear() would not do. The
    // state set by SetState is left as it is.
    std::vector<std::int64_t>().swap(mSizes);
}

void MD5ListItems::Remove(std::int32_t Index) {
    // Item checks the range first, so a wrong index raises the error before either store is
    // touched.
    const std::size_t position = Item(Index).mPosition;
    mEntries.Remove(position);
    mSizes.erase(mSizes.begin() + static_cast<std::ptrdiff_t>(position));
}

bool MD5ListItems::OpenFile(const std::string& Path) {
    MD5LineDetector detector;
    // The old content goes before reading starts, so a failed read does not leave the previous
    // file's items behind.
    Clear();
    try {
        // Every recognised tag overwrites the one before, so the last tag of the file counts.
        ReadChecksumList(Path, detector, [this](std::string_view line) {
            std::string name;
            if (ReadSplitNameTag(line, name))
                mSplitFileName = std::move(name);
        });
        // Every line read, invalid ones with an empty name and checksum, so that the items
        // match the file's checksum lines one for one.
        mEntries = detector.TakeLines();
        mSizes.assign(mEntries.Count(), 0);
        return true;
    } catch (...) {
        // An exception may come after the entries were stored but before the sizes were, so both
        // are emptied to keep them the same length.
        mEntries.Clear();
        mSizes.clear();
        return false;
    }
}

std::int32_t MD5ListItems::StateColor() const {
    return DescribeState(mState).Color;
}

std::string MD5ListItems::StateText() const {
    return DescribeState(mState).Text;
}

std::int64_t MD5ListItems::Size() const {
    std::int64_t total = 0;
    // Signed overflow is undefined in C++, so the builtin does the addition and reports it.
    for (const std::int64_t size : mSizes)
        if (__builtin_add_overflow(total, size, &total))
            platform::runtime::Raise(platform::runtime::Overflow, "MD5ListItems");
    return total;
}

bool IsChecksumListFile(const std::string& Path) {
    std::int64_t length = 0;
    // An empty file has no entries and would fail the test below, so it is accepted here. When the
    // length cannot be read, OpenFile decides.
    if (TryGetFileLength(Path, length) && length == 0)
        return true;
    MD5ListItems list;
    if (!list.OpenFile(Path))
        return false;
    // A line that is no checksum line is read as an entry with an empty name.
    for (const auto& item : list.NewEnum())
        if (!item.Name().empty())
            return true;
    return false;
}

} // namespace Sumvale
