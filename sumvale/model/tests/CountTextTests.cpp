/*
 * Checks that FormatCount puts a comma between groups of three digits, with the numeric locale set
 * to C around each test.
 */
#include "CountText.h"

#include <clocale>
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

using Sumvale::FormatCount;

namespace {

// Runs the test body in the C locale, which has no thousands separator of its own.
class CountTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A null locale only asks for the current name. It is copied because the next setlocale
        // call may overwrite the returned text.
        mSaved = std::setlocale(LC_NUMERIC, nullptr);
        std::setlocale(LC_NUMERIC, "C");
    }
    void TearDown() override { std::setlocale(LC_NUMERIC, mSaved.c_str()); }

    std::string mSaved;
};

} // namespace

TEST_F(CountTextTest, GroupsOfThreeWithAtLeastOneDigit) {
    // The smallest 64-bit value has no positive counterpart, so it cannot be formatted by negating
    // it first.
    struct Case {
        std::int64_t Count;
        const char* Text;
    } cases[] = {
        {0, "0"},          {7, "7"},
        {999, "999"},      {1000, "1,000"},
        {1500, "1,500"},   {123456789, "123,456,789"},
        {-1234, "-1,234"}, {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatCount(c.Count), c.Text) << c.Count;
}
