/*
 * Checks how counts, dates and times become text, and where the separators and month names come
 * from. The formatting functions take no formats as arguments: they use the ones last given to
 * SetRegionalFormats, so what a test installs decides what it sees. Tests that rely on fixed
 * formats or a fixed clock hold a PinnedRegion for their scope. The last test installs none and
 * lets the process locale decide.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <limits>
#include <string>

#include "sumvale/model/tests/WriterTestSupport.h"
#include "sumvale/model/text/RegionalFormats.h"
#include "sumvale/model/text/RegionalText.h"

using namespace Sumvale;
using Sumvale::testing_support::EnglishUnitedStatesFormats;
using Sumvale::testing_support::PinnedRegion;

namespace {

// German forms: '.' groups digits, '.' separates the date, ':' the time.
std::shared_ptr<const FixedRegionalFormats> GermanFormats() {
    // The arguments are the digit separator, the months from January on, the date separator and
    // the time separator.
    return std::make_shared<const FixedRegionalFormats>(
        ".",
        std::array<std::string, 12>{"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli",
                                    "August", "September", "Oktober", "November", "Dezember"},
        ".", ":");
}

} // namespace

// Grouping starts at the fourth digit and the sign takes no part in it. The lowest 64-bit value is
// a case of its own: its magnitude is one more than the highest value, so plain negation would
// overflow.
TEST(RegionalTextTest, CountsGroupDigitsInThreesWithTheUsersSeparator) {
    PinnedRegion region;
    struct Case {
        std::int64_t Value;
        const char* EnglishText;
        const char* GermanText;
    } cases[] = {
        {0, "0", "0"},
        {7, "7", "7"},
        {999, "999", "999"},
        {1000, "1,000", "1.000"},
        {123456, "123,456", "123.456"},
        {1234567, "1,234,567", "1.234.567"},
        {5368709120, "5,368,709,120", "5.368.709.120"},
        {-1234, "-1,234", "-1.234"},
        {std::numeric_limits<std::int64_t>::max(), "9,223,372,036,854,775,807",
         "9.223.372.036.854.775.807"},
        {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808",
         "-9.223.372.036.854.775.808"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Value);
        SetRegionalFormats(EnglishUnitedStatesFormats());
        EXPECT_EQ(FormatCount(c.Value), c.EnglishText);
        SetRegionalFormats(GermanFormats());
        EXPECT_EQ(FormatCount(c.Value), c.GermanText);
    }
}

// Hours 0 and 12 are the edges of the 12-hour clock: both show as 12, the first AM and the second
// PM. The long forms leave day and hour unpadded, while FormatTimeDate pads them to two digits.
TEST(RegionalTextTest, DatesAndTimesFollowTheirPatterns) {
    PinnedRegion region;
    struct Case {
        LocalDateTime Time;
        const char* LongDate; // d mmmm yyyy
        const char* LongTime; // h:mm:ss AM/PM
        const char* TimeDate; // hh:mm:ss dd/mm/yyyy
    } cases[] = {
        {{2024, 7, 4, 15, 7, 9}, "4 July 2024", "3:07:09 PM", "15:07:09 04/07/2024"},
        {{2001, 1, 31, 0, 0, 0}, "31 January 2001", "12:00:00 AM", "00:00:00 31/01/2001"},
        {{1999, 12, 9, 12, 0, 5}, "9 December 1999", "12:00:05 PM", "12:00:05 09/12/1999"},
        {{2030, 2, 28, 11, 59, 59}, "28 February 2030", "11:59:59 AM", "11:59:59 28/02/2030"},
        {{2030, 5, 1, 23, 59, 59}, "1 May 2030", "11:59:59 PM", "23:59:59 01/05/2030"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.LongDate);
        EXPECT_EQ(FormatLongDate(c.Time), c.LongDate);
        EXPECT_EQ(FormatLongTime(c.Time), c.LongTime);
        EXPECT_EQ(FormatTimeDate(c.Time), c.TimeDate);
    }
    // Three different separators and one-letter months show which field each text uses: month 7
    // gives "g", the seventh name.
    SetRegionalFormats(std::make_shared<const FixedRegionalFormats>(
        " ",
        std::array<std::string, 12>{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"},
        "-", "."));
    const LocalDateTime time{2024, 7, 4, 15, 7, 9};
    EXPECT_EQ(FormatLongDate(time), "4 g 2024");
    EXPECT_EQ(FormatLongTime(time), "3.07.09 PM");
    EXPECT_EQ(FormatTimeDate(time), "15.07.09 04-07-2024");
}

TEST(RegionalTextTest, TheClockCanBePinnedAndGivenBack) {
    {
        PinnedRegion region;
        const LocalDateTime now = CurrentLocalTime();
        EXPECT_EQ(FormatTimeDate(now), "15:07:09 04/07/2024");
    }
    // The pin ended with the block above, so only loose bounds can hold for the running clock.
    const LocalDateTime now = CurrentLocalTime();
    EXPECT_GE(now.Year, 2024);
    EXPECT_TRUE(now.Month >= 1 && now.Month <= 12);
}

// The separator is the whole text between two fields, so "%Y. %m. %d." gives ". " with its blank.
// Combined fields such as %D and %T count by what they expand to, and modifiers such as E, O and
// '-' are skipped. With adjoining fields, a single field or no field, the fallback comes back.
TEST(RegionalTextTest, SeparatorsAreReadFromTheLibrarysFormats) {
    struct Case {
        const char* Format;
        const char* Separator;
    } cases[] = {
        {"%m/%d/%y", "/"}, {"%d.%m.%Y", "."}, {"%Y-%m-%d", "-"}, {"%Y. %m. %d.", ". "},
        {"%D", "/"},       {"%F", "-"},       {"%H:%M:%S", ":"}, {"%H.%M.%S", "."},
        {"%r", ":"},       {"%T", ":"},       {"%Ey/%Om", "/"},  {"%-d/%-m/%Y", "/"},
        {"%Y%m%d", "?"},   {"%H", "?"},       {"", "?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Format);
        EXPECT_EQ(FormatFieldSeparator(c.Format, "?"), c.Separator);
    }
}

TEST(RegionalTextTest, TheDefaultReadsTheProcessLocale) {
    // Drops any formats set earlier, so that the locale is what gets read.
    SetRegionalFormats(nullptr);
    // The name is copied because a later setlocale call may overwrite the text returned here.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr);
    const RegionalFormats& formats = CurrentRegionalFormats();
    EXPECT_EQ(formats.ThousandsSeparator(), ""); // the C locale groups nothing
    EXPECT_EQ(formats.MonthName(1), "January");
    EXPECT_EQ(formats.MonthName(12), "December");
    EXPECT_EQ(formats.DateSeparator(), "/");
    EXPECT_EQ(formats.TimeSeparator(), ":");
    EXPECT_EQ(FormatCount(1234567), "1234567");
    // The locale belongs to the whole process, so later tests would inherit "C.UTF-8" without
    // this. The checks above use EXPECT, so a failure there still reaches this line.
    std::setlocale(LC_ALL, saved.c_str());
}
