// What the check-complete summary says about the six counts of a verification: the texts of its
// labels with their colour and weight, the total and which perfect icon shows. The verification
// run hands over the counts; nothing here looks at the results themselves.
#pragma once

#include <cstdint>
#include <string>

#include "sumvale/dialogs/DialogColours.h"
#include "sumvale/model/checksums/VerificationCounts.h"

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
    explicit CheckCompleteCounts(const VerificationCounts& Counts = {}) : mCounts(Counts) {}
    const VerificationCounts& Counts() const { return mCounts; }

    // The perfect files that were hashed in this run. Sums are 64-bit, so no count overflows
    // them.
    std::int64_t CheckedCount() const;
    std::int64_t Total() const;
    // Every counted file was perfect: the all-perfect icon shows instead of the perfect one.
    bool AllPerfect() const { return mCounts.PerfectCount == Total(); }

    SummaryLine PerfectLine() const;
    SummaryLine CorruptLine() const;
    SummaryLine MissingLine() const;
    SummaryLine LockedLine() const;
    SummaryLine BadChecksumLine() const;
    std::string TotalText() const;

private:
    VerificationCounts mCounts;
};

} // namespace Sumvale
