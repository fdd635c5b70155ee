// Size texts with units.
#include <gtest/gtest.h>

#include <string>

#include "sumvale/model/text/SizeText.h"

using namespace Sumvale;

// Units are decimal, so 1 kb is 1000 bytes and "KiB" is refused. Blanks and commas between digits
// are dropped. Halves go to the even neighbour: 0.5 gives 0, while 1.5 and 2.5 both give 2.
TEST(SizeTextTest, SizeTexts) {
    struct Case {
        const char* Text;
        std::int64_t Expected;
    } cases[] = {
        {"15MB", 15000000},
        {"15 mb", 15000000},
        {"15 Megabytes", 15000000},
        {"1.5GB", 1500000000},
        {"4096", 4096},
        {"1 000 000", 1000000},
        {"1,500 kb", 1500000},
        {"2GB", 2000000000},
        {"2.5 gb", 2500000000},
        {"3g", 3000000000},
        {"0.5b", 0},
        {"1.5b", 2},
        {"2.5 bytes", 2},
        {"10 KiB", -7},
        {"MB", -7},
        {"-5", -7},
        {"", -7},
        {"1.2.3", -7},
        {"10 kilobytes", 10000},
    };
    // The fallback is negative because sizes with a minus sign are refused, so -7 can only mean
    // unreadable text.
    for (const Case& c : cases)
        EXPECT_EQ(ParseSizeText(c.Text, -7), c.Expected) << c.Text;
    EXPECT_EQ(GetUnitMultiplier(" GBytes ", -1), 1000000000);
    // No unit means a factor of 1, as in "4096".
    EXPECT_EQ(GetUnitMultiplier("", -1), 1);
    EXPECT_EQ(GetUnitMultiplier("tb", -1), -1);
}
