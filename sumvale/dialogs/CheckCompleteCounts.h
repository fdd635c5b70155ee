// What the check-complete summary says about the six counts of a verification: the texts of its
// labels with their colour and weight, the total and which perfect icon shows. The verification
// run hands over the counts; nothing here looks at the results themselves.
#pragma once

#include <cstdint>
#include <string>

#include "sumvale/dialogs/DialogColours.h"

namespace Sumvale {

// One label of the summary.
struct SummaryLine {
    std::string Text;
    DialogColour Colour = ButtonTextColour;
    bool Bold = false;

    bool operator==(const SummaryLine&) const = default;
};

class CheckCompleteCounts {
public:
    // Files found perfect, those found in the perfect-file cache included.
    std::int32_t PerfectCount() const { return mPerfect; }
    void SetPerfectCount(std::int32_t value) { mPerfect = value; }
    // The part of PerfectCount found in the cache and not hashed.
    std::int32_t AlreadyCheckedCount() const { return mAlreadyChecked; }
    void SetAlreadyCheckedCount(std::int32_t value) { mAlreadyChecked = value; }
    std::int32_t CorruptCount() const { return mCorrupt; }
    void SetCorruptCount(std::int32_t value) { mCorrupt = value; }
    std::int32_t MissingCount() const { return mMissing; }
    void SetMissingCount(std::int32_t value) { mMissing = value; }
    std::int32_t LockedCount() const { return mLocked; }
    void SetLockedCount(std::int32_t value) { mLocked = value; }
    // Lines of the checksum file that could not be read as checksum lines.
    std::int32_t BadChecksumCount() const { return mBadChecksum; }
    void SetBadChecksumCount(std::int32_t value) { mBadChecksum = value; }

    // The perfect files that were hashed in this run. Sums are 64-bit, so no count overflows
    // them.
    std::int64_t CheckedCount() const;
    std::int64_t Total() const;
    // Every counted file was perfect: the all-perfect icon shows instead of the perfect one.
    bool AllPerfect() const { return mPerfect == Total(); }

    SummaryLine PerfectLine() const;
    SummaryLine CorruptLine() const;
    SummaryLine MissingLine() const;
    SummaryLine LockedLine() const;
    SummaryLine BadChecksumLine() const;
    std::string TotalText() const;

private:
    std::int32_t mPerfect = 0;
    std::int32_t mAlreadyChecked = 0;
    std::int32_t mCorrupt = 0;
    std::int32_t mMissing = 0;
    std::int32_t mLocked = 0;
    std::int32_t mBadChecksum = 0;
};

} // namespace Sumvale
