/*
 * Checks the text helpers by plain calls against literal results, mostly at their edges: empty
 * text, a missing separator, a width that is too small.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/testing/RaisedError.h"
#include "sumvale/model/text/TextHelpers.h"

using namespace Sumvale;

TEST(TextHelpersTest, IsDigitsOnly) {
    // The third argument decides whether a text of zeros alone passes; "0010" passes without it
    // because of its 1.
    EXPECT_FALSE(IsDigitsOnly("000", false, false));
    EXPECT_TRUE(IsDigitsOnly("000", false, true));
    EXPECT_TRUE(IsDigitsOnly("0010", false, false));
    EXPECT_FALSE(IsDigitsOnly("", false, true));
    EXPECT_FALSE(IsDigitsOnly("1a", false, true));
    platform::testing::ExpectComError([] { IsDigitsOnly("1", true, true); }, 0x80040001u, "modMain",
                                      "An unexpected error has occurred .");
}

TEST(TextHelpersTest, TextShaping) {
    EXPECT_EQ(PadRight("abcd", 8, "-"), "abcd----");
    EXPECT_EQ(PadRight("abcd", 4, "-"), "abcd");
    // A width below the length never cuts the text.
    EXPECT_EQ(PadRight("abcd", 2, "-"), "abcd");
    EXPECT_EQ(CollapseSpaces("  a   b\t\tc  "), "a b\t\tc");
    EXPECT_EQ(TextBefore("Folder /a b", " "), "Folder");
    EXPECT_EQ(TextBefore("File", " "), "File");
    EXPECT_EQ(TextAfter("Folder /a b ", " "), "/a b ");
    // Without the separator, TextBefore returns the whole text and TextAfter nothing.
    EXPECT_EQ(TextAfter("File", " "), "");
    EXPECT_EQ(ChooseByCount(1, "file", "files"), "file");
    EXPECT_EQ(ChooseByCount(0, "file", "files"), "files");
    EXPECT_EQ(ChooseByCount(-1, "file", "files"), "files");
}

TEST(TextHelpersTest, Comparisons) {
    EXPECT_TRUE(SameTextNoCase("Command", "COMMAND"));
    EXPECT_FALSE(SameTextNoCase("Command", "Commands"));
}
