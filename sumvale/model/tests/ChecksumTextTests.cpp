// MD5 checksums as text.
#include <gtest/gtest.h>

#include <string>

#include "sumvale/model/ChecksumText.h"

using namespace Sumvale;

TEST(ChecksumTextTest, MeasureHexText) {
    EXPECT_EQ(MeasureHexText("  0123abCD  ", 32, -1, true), 8);
    EXPECT_EQ(MeasureHexText("  0123abCD  ", 32, -1, false), -1);
    EXPECT_EQ(MeasureHexText("", 32, -1, true), 0);
    EXPECT_EQ(MeasureHexText("12g4", 32, -1, true), -1);
    EXPECT_EQ(MeasureHexText(std::string(40, 'a'), 32, -1, true), 32);
    EXPECT_EQ(MeasureHexText(std::string(32, 'a') + "zz", 32, -1, true), 32);
}

TEST(ChecksumTextTest, CompareMD5Text) {
    bool invalid = true;
    EXPECT_TRUE(CompareMD5Text("d41d8cd98f00b204e9800998ecf8427e",
                               "D41D8CD98F00B204E9800998ECF8427E", invalid));
    EXPECT_FALSE(invalid);
    EXPECT_FALSE(CompareMD5Text("d41d8cd98f00b204e9800998ecf8427e",
                                "D41D8CD98F00B204E9800998ECF8427F", invalid));
    EXPECT_FALSE(invalid);
    EXPECT_TRUE(CompareMD5Text("ff", "000000000000000000000000000000FF", invalid));
    EXPECT_FALSE(CompareMD5Text("d41d8cd98f00b204e9800998ecf8427g",
                                "D41D8CD98F00B204E9800998ECF8427E", invalid));
    EXPECT_TRUE(invalid);
}

TEST(ChecksumTextTest, SpaceBytePairs) {
    EXPECT_EQ(SpaceBytePairs("0123456"), "01 23 45 6");
    EXPECT_EQ(SpaceBytePairs(""), "");
}
