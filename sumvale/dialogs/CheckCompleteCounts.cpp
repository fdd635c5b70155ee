/*
 * Turns the counts of one verification into finished label texts, colours and weights. The count
 * lines share one helper that chooses ending, colour and weight, and the perfect line then adds
 * its bracket to the result. Everything is computed anew from the stored counts at each call, so
 * the calls may come in any order.
 */
#include "sumvale/dialogs/CheckCompleteCounts.h"

#include "sumvale/model/program/StatusColours.h"
#include "sumvale/model/text/RegionalText.h"

namespace Sumvale {

namespace {

// The plural ending: nothing for exactly one.
std::string Plural(std::int64_t count) {
    // Zero takes the plural too: "0 corrupt files."
    return count == 1 ? "" : "s";
}

// "n <what>s." in its colour and bold while the count is not 0.
SummaryLine CountLine(std::int32_t count, const char* what, DialogColour colour) {
    const bool any = count != 0;
    return {FormatCount(count) + " " + what + Plural(count) + ".", any ? colour : ButtonTextColour,
            any};
}

} // namespace

// The perfect count includes files already known to be perfect: 10 perfect with 4 already checked
// gives 6. Widening the first operand makes the subtraction 64-bit.
std::int64_t CheckCompleteCounts::CheckedCount() const {
    return std::int64_t{mCounts.PerfectCount} - mCounts.AlreadyCheckedCount;
}

std::int64_t CheckCompleteCounts::Total() const {
    return std::int64_t{mCounts.PerfectCount} + mCounts.CorruptCount + mCounts.MissingCount +
           mCounts.LockedCount + mCounts.BadChecksumCount;
}

SummaryLine CheckCompleteCounts::PerfectLine() const {
    const std::int64_t checked = CheckedCount();
    std::string bracket = checked == 0 ? " (no files were checked)"
                                       : " (" + FormatCount(checked) + " file" +
                                             (checked == 1 ? " was" : "s were") + " checked)";
    SummaryLine line = CountLine(mCounts.PerfectCount, "perfect file", StatusColours::PerfectBlue);
    // The bracket goes in before the final point, so CountLine's text must end in one: "3 perfect
    // files." becomes "3 perfect files (2 files were checked)."
    line.Text.insert(line.Text.size() - 1, bracket);
    return line;
}

SummaryLine CheckCompleteCounts::CorruptLine() const {
    return CountLine(mCounts.CorruptCount, "corrupt file", StatusColours::Red);
}

SummaryLine CheckCompleteCounts::MissingLine() const {
    return CountLine(mCounts.MissingCount, "missing file", StatusColours::Teal);
}

SummaryLine CheckCompleteCounts::LockedLine() const {
    return CountLine(mCounts.LockedCount, "locked file", StatusColours::Green);
}

SummaryLine CheckCompleteCounts::BadChecksumLine() const {
    if (mCounts.BadChecksumCount == 0)
        return {"Note: MD5 file contains no errors.", ButtonTextColour, false};
    return {"Note: MD5 file contains " + FormatCount(mCounts.BadChecksumCount) +
                " invalid checksum" + Plural(mCounts.BadChecksumCount) + ".",
            StatusColours::Red, true};
}

// Files already checked and invalid checksums are part of this total.
std::string CheckCompleteCounts::TotalText() const {
    const std::int64_t total = Total();
    return "A total of " + FormatCount(total) + " file" + Plural(total) + " " +
           (total == 1 ? "was" : "were") + " checked.";
}

} // namespace Sumvale
