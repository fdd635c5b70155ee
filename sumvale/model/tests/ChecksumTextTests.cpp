// MD5 checksums as text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sumvale/model/checksums/ChecksumText.h"

using namespace Sumvale;

TEST(ChecksumTextTest, MeasureHexText) {
    // The eight digits between the blanks are counted when the last argument is true; with false
    // the same short text gives -1.
    EXPECT_EQ(MeasureHexText("  0123abCD  ", 32, -1, true), 8);
    EXPECT_EQ(MeasureHexText("  0123abCD  ", 32, -1, false), -1);
    EXPECT_EQ(MeasureHexText("", 32, -1, true), 0);
    EXPECT_EQ(MeasureHexText("12g4", 32, -1, true), -1);
    // Counting stops at 32, so further digits or a trailing "zz" change nothing, while the 'g' in
    // "12g4" comes earlier and gives -1.
    EXPECT_EQ(MeasureHexText(std::string(40, 'a'), 32, -1, true), 32);
    EXPECT_EQ(MeasureHexText(std::string(32, 'a') + "zz", 32, -1, true), 32);
}

TEST(ChecksumTextTest, CompareMD5Text) {
    // Starts as true so that the first comparison has to clear it.
    bool invalid = true;
    EXPECT_TRUE(CompareMD5Text("d41d8cd98f00b204e9800998ecf8427e",
                               "D495655882F9D46F63A4F23FEACB0C09", invalid));
    EXPECT_FALSE(invalid);
    EXPECT_FALSE(CompareMD5Text("d41d8cd98f00b204e9800998ecf8427e",
                                "D456284BD9EFE5E50B7F6DD89456E04B", invalid));
    EXPECT_FALSE(invalid);
    EXPECT_TRUE(CompareMD5Text("ff", "000000000000000000000000000000FF", invalid));
    // A 'g' makes the text unreadable, which the flag tells apart from two readable digests that
    // differ.
    EXPECT_FALSE(CompareMD5Text("d41d8cd98f00b204e9800998ecf8427g",
                                "D495655882F9D46F63A4F23FEACB0C09", invalid));
    EXPECT_TRUE(invalid);
}

// The verification run's rule for a listed checksum: the 32 digits of a whole digest, no fewer
// and no more.
TEST(ChecksumTextTest, WholeMD5DigestTakesExactly32Digits) {
    const std::string digest = "0123456789abcdefFEDCBA9876543210";
    const auto bytes = WholeMD5Digest(digest);
    ASSERT_TRUE(bytes);
    // Byte n comes from digits 2n and 2n + 1: byte 7 from "ef", byte 15 from the final "10".
    EXPECT_EQ((*bytes)[0], 0x01);
    EXPECT_EQ((*bytes)[7], 0xEF);
    EXPECT_EQ((*bytes)[15], 0x10);
    EXPECT_EQ(WholeMD5Digest("01 23 45 67 89 AB CD EF FE DC BA 98 76 54 32 10 "), bytes);
    // Two of these texts are 32 characters long but hold only 31 or 30 digits, so the length alone
    // is not enough.
    for (const std::string& text :
         std::vector<std::string>{"", digest.substr(1), digest + "0", digest.substr(1) + "\t", "ff",
                                  digest.substr(2) + "zz", "Unknown Checksum"})
        EXPECT_FALSE(WholeMD5Digest(text)) << text;
    // Two texts compare through the same reading, fewer digits as leading zeros left out.
    bool invalid = true;
    EXPECT_FALSE(CompareMD5Text(digest + "0", digest, invalid));
    EXPECT_TRUE(invalid);
    // The digest starts with 0, so its last 31 digits have the same value.
    EXPECT_TRUE(CompareMD5Text("0" + digest.substr(1), digest.substr(1), invalid));
    EXPECT_FALSE(invalid);
}

TEST(ChecksumTextTest, SpaceBytePairs) {
    // An odd digit at the end stands alone.
    EXPECT_EQ(SpaceBytePairs("0123456"), "01 23 45 6");
    EXPECT_EQ(SpaceBytePairs(""), "");
}
