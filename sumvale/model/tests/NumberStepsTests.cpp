/*
 * Checks a two-value minimum and a linear interpolation whose steps count from 1, so step 3 of 5
 * lies halfway: 10 + 10 * 2 / 4 = 15.
 */
#include <gtest/gtest.h>

#include "sumvale/model/text/NumberSteps.h"

using namespace Sumvale;

TEST(NumberStepsTest, Numbers) {
    EXPECT_EQ(MinValue(1, 2), 1);
    EXPECT_DOUBLE_EQ(Interpolate(10, 20, 1, 5), 10);
    EXPECT_DOUBLE_EQ(Interpolate(10, 20, 5, 5), 20);
    EXPECT_DOUBLE_EQ(Interpolate(10, 20, 3, 5), 15);
}
