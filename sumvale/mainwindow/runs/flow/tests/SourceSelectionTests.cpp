/*
 * Checks wildcard matching, the source list's filter text, the lookup of command-file entries and
 * the listed split sizes, mostly through tables of inputs and expected results. The filter cases
 * run on a fixed list of names and a selection with one flag per name, which ApplySourceFilterText
 * changes in place. The split-size test feeds each listed text back through ReadSplitSize, so the
 * list and its reader have to agree.
 */
#include <gtest/gtest.h>

#include "sumvale/mainwindow/runs/creation/Wildcard.h"
#include "sumvale/mainwindow/runs/flow/SourceSelection.h"
#include "sumvale/mainwindow/runs/splitcombine/SplitSizes.h"

namespace Sumvale::test {
namespace {

TEST(WildcardTest, PatternsMatchWholeNamesWithoutRegardToCase) {
    struct Case {
        const char* Name;
        const char* Pattern;
        bool Matches;
    };
    // A pattern has to cover the name to its end: "song.mp3.txt" fails "*.MP3" although ".mp3"
    // occurs inside it. "?" takes one character, not one byte, so the two UTF-8 bytes of "é" fit a
    // single "?". A hyphen just before the closing bracket stands for itself.
    const Case cases[] = {
        {"Song.MP3", "*.mp3", true},
        {"song.mp3.txt", "*.MP3", false},
        {"a.txt", "?.txt", true},
        {"ab.txt", "?.txt", false},
        {"é.txt", "?.txt", true},
        {"file7", "file#", true},
        {"filex", "file#", false},
        {"b", "[a-c]", true},
        {"d", "[a-c]", false},
        {"d", "[!a-c]", true},
        {"B", "[abc]", true},
        {"-", "[a-]", true},
        {"", "*", true},
        {"abc", "a*b*c*", true},
        {"aXbYc", "a*b*c", true},
        {"acb", "a*b*c", false},
        {"data.z01", "*.z##", true},
        {"x", "", false},
        // A "[" without its "]" stands for itself.
        {"[abc", "[abc", true},
        {"a", "[abc", false},
        {"[", "[", true},
        {"x[", "*[", true},
        // An empty list matches nothing; "[!]" any one character; a range written
        // backwards holds nothing.
        {"a", "[]", false},
        {"a", "[!]", true},
        {"m", "[z-a]", false},
        {"]", "[!]]", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WildcardMatch(c.Name, c.Pattern), c.Matches) << c.Name << " ~ " << c.Pattern;
}

TEST(SourceFilterTest, SpecialEntriesAndPatterns) {
    const std::vector<std::string> names{"data.zip", "data.z01", "data.z02", "notes.txt",
                                         "Song.Mp3"};
    struct Case {
        const char* Text;
        std::vector<bool> Before;
        std::vector<bool> After;
    };
    // Flags and names are paired by index, so a name added to the list needs a flag in every row
    // below.
    const std::vector<bool> none(5, false);
    const Case cases[] = {
        {"Select None", {true, true, false, true, true}, none},
        {"select all", none, std::vector<bool>(5, true)},
        {"Select Inverted", {true, false, false, false, true}, {false, true, true, true, false}},
        {"Select WinZip Split Files",
         {false, false, false, true, false},
         {true, true, true, false, false}},
        {"SELECT WINRAR SPLIT FILES", std::vector<bool>(5, true), none},
        // A pattern adds to the selection.
        {"*.MP3", {false, false, false, true, false}, {false, false, false, true, true}},
        // An entry typed with an extra blank is a pattern.
        {"Select All ", {true, false, false, false, false}, {true, false, false, false, false}},
        {"[", none, none},
    };
    for (const Case& c : cases) {
        // The filter works on a copy because it changes the flags in place and the case is const.
        std::vector<bool> selected = c.Before;
        ApplySourceFilterText(c.Text, names, selected);
        EXPECT_EQ(selected, c.After) << c.Text;
    }
    EXPECT_EQ(SourceFilterEntries().size(), 9u);
    EXPECT_EQ(SourceFilterEntries()[1], "Select All");
}

TEST(SourceFilterTest, CommandFileEntriesFindExactNamesFirst) {
    // Two names differ only in case and the third begins with a blank, so an exact match can be
    // told from a loose one.
    const std::vector<std::string> names{"a.txt", "A.TXT", " b.txt"};
    EXPECT_EQ(FindCommandFileItem("/x/A.TXT", names), 1);
    EXPECT_EQ(FindCommandFileItem("/x/a.txt", names), 0);
    // No name equals this one exactly. With case and outer blanks ignored, indexes 0 and 1 both
    // fit, and the first wins.
    EXPECT_EQ(FindCommandFileItem("/x/ a.Txt ", names), 0);
    EXPECT_EQ(FindCommandFileItem("/x/B.TXT", names), 2);
    EXPECT_EQ(FindCommandFileItem("/x/c.txt", names), -1);
}

} // namespace
} // namespace Sumvale::test

namespace Sumvale::test {
namespace {

TEST(SplitSizesTest, ListedEntriesReadTheSameInEveryLocale) {
    for (char decimal : {'.', ','}) {
        auto entries = SplitSizeEntries(decimal);
        ASSERT_EQ(entries.size(), 69u);
        // Index 0 is the entry in bytes, so the entry for n MB stands at n / 5: 15 MB at 3 and 300
        // MB at 60. The quarters of a GB start at 61, which puts 1 GB at 64 and 2 GB at 68.
        EXPECT_EQ(entries[3].Text, "15 MB");
        EXPECT_EQ(entries[60].Text, "300 MB");
        EXPECT_EQ(entries[61].Text, std::string("0") + decimal + "25 GB");
        EXPECT_EQ(entries[64].Text, "1 GB");
        EXPECT_EQ(entries[68].Bytes, 2000000000);
        for (const auto& entry : entries)
            EXPECT_EQ(ReadSplitSize(entry.Text, decimal, -1), entry.Bytes) << entry.Text;
    }
    // This text is not listed, so it goes on to ParseSizeText, where kb counts 1000 bytes and not
    // 1024.
    EXPECT_EQ(ReadSplitSize("2 kb", '.', -1), 2000);
    EXPECT_EQ(ReadSplitSize("2 parsecs", '.', -1), -1);
}

} // namespace
} // namespace Sumvale::test
