/*
 * Pins down the exact text of checksum files: whole files against stored fixtures, then the parts
 * they are built from, namely entry lines, encoded comments, the lookup of a layout by its list
 * text and the refusal of names. Whole texts go through Text(), which hands a style, a comment,
 * the information flag and the entries to ChecksumFileText. The shared entries point at paths that
 * do not exist, so their table rows come out the same on every machine. The last two tests create
 * files of their own, because they check real times and a locked file.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/core/ComError.h"
#include "platform/testing/RaisedError.h"
#include "platform/testing/TemporaryFolder.h"
#include "sumvale/model/checksums/ChecksumFile.h"
#include "sumvale/model/tests/WriterTestSupport.h"

using namespace Sumvale;
using Sumvale::testing_support::ExpectMatchesFixture;
using Sumvale::testing_support::PinnedRegion;
using Sumvale::testing_support::TestProgram;

namespace {

// Holds digits and all the letters A to F in upper case, so a layout that writes lower case gives
// visibly different text.
const std::string SumA = "0123456789ABCDEF0123456789ABCDEF";
const std::string SumB = "D41D8CD98F00B204E9800998ECF8427E";
const std::string SumC = "FEDCBA9876543210FEDCBA9876543210";

// Files that do not exist: their table rows read "Unknown" as the time and date.
const std::vector<ChecksumEntry> ThreeEntries = {
    {"a.txt", 1234567, SumA, "/nonexistent/a.txt"},
    {"empty.dat", 0, SumB, "/nonexistent/empty.dat"},
    {"sub folder/My Song (live).mp3", 5368709120, SumC, "/nonexistent/sub folder/x.mp3"},
};

// Columns count characters, not bytes: "Grüße €.txt" is eleven characters wide.
const std::vector<ChecksumEntry> WideCharacterEntries = {
    {"Grüße €.txt", 1000, SumA, "/nonexistent/g"},
    {"b.txt", 2, SumB, "/nonexistent/b"},
};

// Names of one and three characters and sizes of two and nine digits: the column widths stay at
// their minimum, but the padding has to differ from row to row.
const std::vector<ChecksumEntry> ShortEntries = {
    {"a", 12, SumA, "/nonexistent/a"},
    {"bcd", 123456789, SumB, "/nonexistent/bcd"},
};

std::string Text(ChecksumFileStyle style, const std::string& comment, bool information,
                 const std::vector<ChecksumEntry>& entries) {
    const auto text = ChecksumFileText({style, comment, information}, entries, TestProgram);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns a string. A refused text becomes "", so the caller's comparison fails
    // too instead of reading an empty optional.
    EXPECT_TRUE(text.has_value());
    return text.value_or("");
}

class ChecksumFileTest : public platform::testing::TemporaryFolderTest {
protected:
    // As a fixture member it is constructed before SetUp and destroyed after TearDown, so it
    // covers the whole of each test.
    PinnedRegion mRegion;
};

} // namespace

// Each case is one checksum file compared byte for byte with its fixture.
TEST_F(ChecksumFileTest, EveryLayoutWritesItsLinesExactly) {
    using S = ChecksumFileStyle;
    struct Case {
        const char* Fixture;
        S Style;
        std::string Comment;
        bool Information;
        // A reference, so the cases share the lists above without copying them. The {} of the case
        // without entries binds to a temporary vector, which brace initialisation of the aggregate
        // keeps alive as long as the array.
        const std::vector<ChecksumEntry>& Entries;
    } cases[] = {
        // Header and trailer always; no comment block, no table.
        {"own-plain.md5", S::Sumvale, "", false, ThreeEntries},
        {"own-comment-information.md5", S::Sumvale, "Holiday pictures\r\nsecond line", true,
         ThreeEntries},
        // A first line, an empty line and a third line.
        {"own-comment-empty-line.md5", S::Sumvale, "first\r\n\r\nthird", false, ThreeEntries},
        // Ending with CR LF: two marker lines in a row before the Generated-by line.
        {"own-comment-ends-with-break.md5", S::Sumvale, "only line\r\n", false, ThreeEntries},
        // Blanks alone are a comment, kept after the marker's own blank.
        {"own-comment-blanks.md5", S::Sumvale, "   ", false, ThreeEntries},
        // Lone CR and lone LF end lines as CR LF does, so no line loses its marker.
        {"own-comment-mixed-breaks.md5", S::Sumvale, "one\rtwo\nthree\r\n\nfive", false,
         ThreeEntries},
        // No entries: header and trailer, the table with its narrowest widths and no rows.
        {"own-no-entries.md5", S::Sumvale, "", true, {}},
        // Short names and sizes keep the widths of the headings.
        {"own-short-names.md5", S::Sumvale, "", true, ShortEntries},
        {"own-non-ascii-names.md5", S::Sumvale, "", true, WideCharacterEntries},
        {"unix-plain.md5", S::UnixCompatible, "", false, ThreeEntries},
        {"unix-information.md5", S::UnixCompatible, "", true, ThreeEntries},
        {"unix-comment.md5", S::UnixCompatible, "Made for the archive", false, ThreeEntries},
        // The other layouts ignore comment and file information.
        {"md5summer.md5", S::MD5summer, "ignored", true, ThreeEntries},
        {"md5-it.md5", S::MD5it, "ignored", true, ThreeEntries},
        {"md5checker.md5", S::MD5Checker, "ignored", true, ThreeEntries},
        {"gpg.md5", S::GPG, "ignored", true, ThreeEntries},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Fixture);
        ExpectMatchesFixture(std::string("checksum/") + c.Fixture,
                             Text(c.Style, c.Comment, c.Information, c.Entries));
    }
}

TEST_F(ChecksumFileTest, LayoutsWithoutAHeaderHoldOnlyTheirEntryLines) {
    using S = ChecksumFileStyle;
    for (S style : {S::UnixCompatible, S::MD5summer, S::MD5it, S::MD5Checker, S::GPG}) {
        // "UNIX Compatible" does write a comment and a table when asked, so it gets neither here.
        // The other four get both, to show that nothing but the entry lines comes out.
        const std::string comment = style == S::UnixCompatible ? "" : "a comment";
        std::string expected;
        for (const ChecksumEntry& entry : ThreeEntries)
            expected += ChecksumEntryLine(style, entry.Name, entry.MD5) + "\r\n";
        EXPECT_EQ(Text(style, comment, style != S::UnixCompatible, ThreeEntries), expected);
    }
}

TEST_F(ChecksumFileTest, EntryLinesOfEachLayout) {
    using S = ChecksumFileStyle;
    const std::string lower = "0123456789abcdef0123456789abcdef";
    struct Case {
        S Style;
        std::string Line;
    } cases[] = {
        {S::Sumvale, "a b.txt " + SumA},
        {S::UnixCompatible, "MD5 (a b.txt) = " + lower},
        {S::MD5summer, lower + " *a b.txt"},
        {S::MD5it, "a b.txt=" + SumA},
        {S::MD5Checker, lower + "\ta b.txt"},
        {S::GPG, "a b.txt: 01 23 45 67 89 AB CD EF 01 23 45 67 89 AB CD EF"},
    };
    for (const Case& c : cases) {
        // The layout decides the case of the digits, not the caller: the upper-case and the
        // lower-case sum must give the same line.
        EXPECT_EQ(ChecksumEntryLine(c.Style, "a b.txt", SumA), c.Line);
        EXPECT_EQ(ChecksumEntryLine(c.Style, "a b.txt", lower), c.Line);
    }
}

TEST_F(ChecksumFileTest, LayoutsAreChosenByTheirExactListText) {
    const auto& texts = ChecksumFileStyleTexts();
    // ASSERT, since the loop below relies on the order: the position of a text is the value of its
    // enumerator, so "MD5summer" at index 2 must give static_cast<ChecksumFileStyle>(2).
    ASSERT_EQ(texts, (std::vector<std::string>{"Sumvale", "UNIX Compatible", "MD5summer", "MD5-it",
                                               "MD5Checker", "GPG"}));
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(ChecksumFileStyleFromText(texts[i]), static_cast<ChecksumFileStyle>(i));
    // Near misses in case, a trailing blank, an empty text and an unknown name: each must raise
    // the error, not fall back to some layout.
    for (const char* text : {"sumvale", "Unix Compatible", "GPG ", "", "Auto-detect"}) {
        SCOPED_TRACE(text);
        platform::testing::ExpectComError([&] { ChecksumFileStyleFromText(text); }, 0x80040001u,
                                          "frmMain", "An unexpected error has occurred .");
    }
}

TEST_F(ChecksumFileTest, CommentsBecomeMarkedLines) {
    // Every break starts another marked line, so n breaks give n + 1 lines, and the blank after
    // the marker appears only when the line has text. In "a\r\n\nb\r" the breaks are CR LF, LF and
    // CR, which gives four lines: a, empty, b, empty. LF CR counts as two breaks, unlike CR LF.
    // Only the empty comment gives no marker at all.
    struct Case {
        std::string Comment;
        std::string Encoded;
    } cases[] = {
        {"", ""},
        {"one", "; one"},
        {"  padded  ", ";   padded  "},
        {"first\r\n\r\nthird", "; first\r\n;\r\n; third"},
        {"ends\r\n", "; ends\r\n;"},
        {"\r\n", ";\r\n;"},
        {"cr\ronly", "; cr\r\n; only"},
        {"lf\nonly", "; lf\r\n; only"},
        {"lf\n\rcr", "; lf\r\n;\r\n; cr"},
        {"a\r\n\nb\r", "; a\r\n;\r\n; b\r\n;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Comment);
        EXPECT_EQ(EncodeComment(c.Comment, ";"), c.Encoded);
    }
    EXPECT_EQ(EncodeComment("x\ny", "#"), "# x\r\n# y");
}

TEST_F(ChecksumFileTest, ANameWithALineBreakIsNeverWritten) {
    for (const char* name : {"two\nlines.txt", "two\rlines.txt", "end\r\n"}) {
        for (ChecksumFileStyle style : {ChecksumFileStyle::Sumvale, ChecksumFileStyle::GPG}) {
            EXPECT_FALSE(CanCarryName(style, name));
            // One bad name refuses the whole text, even after an entry that is fine, so the caller
            // never gets a file with an entry left out.
            EXPECT_FALSE(ChecksumFileText(
                {style, "", false}, {{"fine.txt", 1, SumA, ""}, {name, 1, SumA, ""}}, TestProgram));
        }
    }
    // Markers and separators are fine inside a name; this one starts with a letter, so its line
    // cannot be taken for a comment.
    EXPECT_TRUE(CanCarryName(ChecksumFileStyle::Sumvale, "blank and ;#=()"));
}

TEST_F(ChecksumFileTest, TheTableShowsCreationTimesOfFilesThatCanBeRead) {
    const std::string path = WriteFile("data.bin", "12345");
    // The expected time comes from the function under test, so the pattern has to rule out
    // "Unknown" first; otherwise the row below would match even if no time had been read.
    const std::string shown = GetPathTimeDate(path, "Unknown");
    // hh:mm:ss dd/mm/yyyy, here and now.
    ASSERT_TRUE(std::regex_match(shown, std::regex(R"(\d\d:\d\d:\d\d \d\d/\d\d/\d{4})"))) << shown;
    const std::string text =
        Text(ChecksumFileStyle::Sumvale, "", true, {{"data.bin", 5, SumA, path}});
    // The name, a gap of 4, then the size padded from one digit to twelve characters by 11 blanks,
    // and another gap of 4. The time therefore starts after 10 + 4 + 1 + 15 = 30 characters.
    const std::string row = "; data.bin" + std::string(4, ' ') + "5" + std::string(11 + 4, ' ');
    EXPECT_NE(text.find(row + shown + "\r\n"), std::string::npos) << text;
}

TEST_F(ChecksumFileTest, TimesThatCannotBeReadGiveTheDefault) {
    EXPECT_EQ(GetPathTimeDate(PathOf("missing.bin"), "Unknown"), "Unknown");
    EXPECT_EQ(GetPathTimeDate(mFolder, "Unknown"), "Unknown"); // a folder is no file
    // A file that another program holds open for writing.
    const std::string path = WriteFile("busy.bin", "data");
    // An flock lock belongs to the open file description, not to the process, so this descriptor
    // conflicts with a separate open in the same test just as another program's would.
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(descriptor, 0);
    // Without the lock the next check would prove nothing, so the test stops here if it cannot be
    // taken.
    ASSERT_EQ(::flock(descriptor, LOCK_EX), 0);
    EXPECT_EQ(GetPathTimeDate(path, "Unknown"), "Unknown");
    ::close(descriptor);
    // Closing the only descriptor released the lock. The same path now gives a time, which shows
    // that the lock caused the default and not the file itself.
    EXPECT_NE(GetPathTimeDate(path, "Unknown"), "Unknown");
}
