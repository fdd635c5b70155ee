// A checksum file read into a list: one item per checksum line, the name of the file a split
// set was cut from when the file records it, and the set's state in a combine run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sumvale/model/checksums/ChecksumEntries.h"
#include "sumvale/model/checksums/MD5ListItem.h"

namespace Sumvale {

// Progress of one split set in a combine run.
enum MD5ListState : std::int32_t {
    md5lsNotStarted = 0,
    md5lsComplete = 1,
    md5lsFailed = 2,
    md5lsFileMissingOrDamaged = 3,
    md5lsFileLocked = 4,
    md5lsSkipped = 5,
    md5lsMD5Missing = 6,
    md5lsMD5Locked = 7,
    md5lsCompleteInvalidChecksum = 8,
    md5lsCompleteMismatch = 9,
};

class MD5ListItems {
public:
    // The items in file order, for iteration ("for (const auto& item : list.NewEnum())").
    class Items {
    public:
        class Iterator {
        public:
            MD5ListItem operator*() const { return {*mList, mPosition}; }
            Iterator& operator++() {
                ++mPosition;
                return *this;
            }
            bool operator==(const Iterator&) const = default;

        private:
            friend class Items;
            Iterator(const MD5ListItems& List, std::size_t Position)
                : mList(&List), mPosition(Position) {}
            const MD5ListItems* mList;
            std::size_t mPosition;
        };
        Iterator begin() const { return {*mList, 0}; }
        Iterator end() const { return {*mList, mList->mEntries.Count()}; }
        std::size_t size() const { return mList->mEntries.Count(); }

    private:
        friend class MD5ListItems;
        explicit Items(const MD5ListItems& List) : mList(&List) {}
        const MD5ListItems* mList;
    };

    // As when the items were shared objects, a list that its holder may only read still hands
    // them out for changing (the combine run fills in their sizes).
    Items NewEnum() const { return Items(*this); }
    // Index runs from 1 to Count; others raise the runtime's subscript-out-of-range error.
    MD5ListItem Item(std::int32_t Index) const;
    std::int32_t Count() const { return static_cast<std::int32_t>(mEntries.Count()); }
    void Clear();
    void Remove(std::int32_t Index);
    // Reads the checksum file; false (never an error) when it cannot be read.
    bool OpenFile(const std::string& Path);
    const std::string& SplitFileName() const { return mSplitFileName; }
    std::int32_t State() const { return mState; }
    void SetState(std::int32_t Value) { mState = Value; }
    // A colour as 0x00BBGGRR.
    std::int32_t StateColor() const;
    std::string StateText() const;
    // The sum of the items' sizes; the runtime's overflow error past the 64-bit range.
    std::int64_t Size() const;

private:
    friend class MD5ListItem;
    // Changed through the items handed out, also by a holder that may only read the list.
    mutable ChecksumEntries mEntries;
    mutable std::vector<std::int64_t> mSizes; // one per entry
    std::string mSplitFileName;
    std::int32_t mState = md5lsNotStarted;
};

// True when the file is a checksum file that may be written over: it is empty, or the list
// reader reads at least one entry from it. A file of the user's that reads as no list is none.
bool IsChecksumListFile(const std::string& Path);

} // namespace Sumvale
