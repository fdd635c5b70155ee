/*
 * Checks how the counts of a verification become the summary's sentences, colours, bold type,
 * total and all-perfect answer, without a window. A test hands a VerificationCounts to Make and
 * reads the lines back; counts left out of the braces are zero. The expected texts group thousands
 * with commas, and the fixture's CommaGroupedCounts member lives as long as the test that relies
 * on this.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "sumvale/dialogs/CheckCompleteCounts.h"
#include "sumvale/model/tests/CountFormats.h"

using namespace Sumvale;

namespace {

// The counts in the verification's order: perfect, already checked, corrupt, locked, missing,
// bad checksums.
CheckCompleteCounts Make(const VerificationCounts& Counts) {
    return CheckCompleteCounts(Counts);
}

class CheckCompleteCountsTest : public ::testing::Test {
    Sumvale::test::CommaGroupedCounts mCounts;
};

} // namespace

// Zero counts are the base case: wording in the plural, plain colour, no bold. AllPerfect is true
// although no file was perfect, because nothing went wrong either.
TEST_F(CheckCompleteCountsTest, NothingCountedReadsZeroEverywhereInPlainTextWithTheAllPerfectIcon) {
    const CheckCompleteCounts counts = Make({});
    EXPECT_EQ(counts.PerfectLine(),
              (SummaryLine{"0 perfect files (no files were checked).", ButtonTextColour, false}));
    EXPECT_EQ(counts.CorruptLine(), (SummaryLine{"0 corrupt files.", ButtonTextColour, false}));
    EXPECT_EQ(counts.MissingLine(), (SummaryLine{"0 missing files.", ButtonTextColour, false}));
    EXPECT_EQ(counts.LockedLine(), (SummaryLine{"0 locked files.", ButtonTextColour, false}));
    EXPECT_EQ(counts.BadChecksumLine(),
              (SummaryLine{"Note: MD5 file contains no errors.", ButtonTextColour, false}));
    EXPECT_EQ(counts.TotalText(), "A total of 0 files were checked.");
    EXPECT_TRUE(counts.AllPerfect());
}

TEST_F(CheckCompleteCountsTest, ThePerfectLineCountsTheHashedFilesInItsBracket) {
    // The second count is a part of the first, not an addition to it: {12, 3} means 12 perfect
    // files of which 3 were already checked, so the bracket says 12 - 3 = 9 and the total stays
    // 12. A bad checksum does add to the total: 3 perfect and 1 bad give 4, and AllPerfect becomes
    // false.
    struct Case {
        VerificationCounts Given;
        const char* Perfect;
        const char* Total;
        bool AllPerfect;
    } cases[] = {
        {{1, 0}, "1 perfect file (1 file was checked).", "A total of 1 file was checked.", true},
        {{12, 3},
         "12 perfect files (9 files were checked).",
         "A total of 12 files were checked.",
         true},
        {{4, 4},
         "4 perfect files (no files were checked).",
         "A total of 4 files were checked.",
         true},
        {{1500, 1499},
         "1,500 perfect files (1 file was checked).",
         "A total of 1,500 files were checked.",
         true},
        {{3, 0, 0, 0, 0, 1},
         "3 perfect files (3 files were checked).",
         "A total of 4 files were checked.",
         false},
        {{0, 0, 1},
         "0 perfect files (no files were checked).",
         "A total of 1 file was checked.",
         false},
    };
    for (const Case& c : cases) {
        const CheckCompleteCounts counts = Make(c.Given);
        EXPECT_EQ(counts.PerfectLine().Text, c.Perfect);
        EXPECT_EQ(counts.TotalText(), c.Total) << c.Perfect;
        EXPECT_EQ(counts.AllPerfect(), c.AllPerfect) << c.Perfect;
    }
    const SummaryLine perfect = Make({1}).PerfectLine();
    EXPECT_EQ(perfect.Colour, 0xCD4E00u);
    EXPECT_TRUE(perfect.Bold);
}

TEST_F(CheckCompleteCountsTest, EachOtherCountHasItsColourAndBoldOnlyWhenNotZero) {
    const CheckCompleteCounts one = Make({0, 0, 1, 1, 1, 1});
    EXPECT_EQ(one.CorruptLine(), (SummaryLine{"1 corrupt file.", 0xFF, true}));
    EXPECT_EQ(one.MissingLine(), (SummaryLine{"1 missing file.", 0x808000, true}));
    EXPECT_EQ(one.LockedLine(), (SummaryLine{"1 locked file.", 0x8000, true}));
    EXPECT_EQ(one.BadChecksumLine(),
              (SummaryLine{"Note: MD5 file contains 1 invalid checksum.", 0xFF, true}));

    // The values differ so that swapped counts would show. Locked comes before missing in the
    // braces, so 5 is the locked count and 3000 the missing one.
    const CheckCompleteCounts many = Make({0, 0, 2, 5, 3000, 7});
    EXPECT_EQ(many.CorruptLine().Text, "2 corrupt files.");
    EXPECT_EQ(many.MissingLine().Text, "3,000 missing files.");
    EXPECT_EQ(many.LockedLine().Text, "5 locked files.");
    EXPECT_EQ(many.BadChecksumLine().Text, "Note: MD5 file contains 7 invalid checksums.");
}

TEST_F(CheckCompleteCountsTest, TheTotalOfLargeCountsDoesNotOverflow) {
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    const CheckCompleteCounts counts = Make({most, 0, most});
    // The constant is widened before it is doubled, since 2 * 2147483647 would overflow 32 bits in
    // the test itself. The sum 4294967294 needs the 64-bit total.
    EXPECT_EQ(counts.Total(), 2 * std::int64_t{most});
    EXPECT_EQ(counts.TotalText(), "A total of 4,294,967,294 files were checked.");
    EXPECT_FALSE(counts.AllPerfect());
}
