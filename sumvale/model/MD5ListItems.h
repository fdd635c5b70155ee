// A checksum file read into a list: one item per checksum line, the name of the file a split
// set was cut from when the file records it, and the set's state in a combine run.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sumvale/model/MD5ListItem.h"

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
    // The items in file order, for iteration.
    const std::vector<std::shared_ptr<MD5ListItem>>& NewEnum() const { return mItems; }
    // Index runs from 1 to Count; others raise the runtime's subscript-out-of-range error.
    const std::shared_ptr<MD5ListItem>& Item(std::int32_t Index) const;
    std::int32_t Count() const { return static_cast<std::int32_t>(mItems.size()); }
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
    static bool ReadSplitTag(const std::string& Line, std::string& Name);
    void AddListItem(const std::string& Name, const std::string& MD5);

    std::vector<std::shared_ptr<MD5ListItem>> mItems;
    std::string mSplitFileName;
    std::int32_t mState = md5lsNotStarted;
};

} // namespace Sumvale
