// Hexadecimal digest texts read into bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/DigestText.h"

namespace platform {
namespace {

std::vector<int> BytesOf(const DigestDigits<4>& Digits) {
    return {Digits.Bytes.begin(), Digits.Bytes.end()};
}

TEST(DigestTextTest, DigitsOfEitherCaseFillTheBytesFromTheRight) {
    struct Case {
        const char* Text;
        std::vector<int> Bytes;
        std::size_t Count;
    };
    // "abc" shows the filling from the right: 0xBC goes into the last byte, 0x0A before it, and
    // zeros stay in front. The count covers digits beyond the four bytes too, hence 9 in the last
    // case.
    const Case cases[] = {
        {"0aFf10c3", {0x0A, 0xFF, 0x10, 0xC3}, 8},
        {"0a ff 10 C3 ", {0x0A, 0xFF, 0x10, 0xC3}, 8},
        {"  ", {0, 0, 0, 0}, 0},
        {"abc", {0, 0, 0x0A, 0xBC}, 3},
        {"123456789", {0x12, 0x34, 0x56, 0x78}, 9}, // the first eight digits are kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        const auto digits = ReadDigestDigits<4>(c.Text);
        // ASSERT ends the test here, before an empty result would be dereferenced.
        ASSERT_TRUE(digits);
        EXPECT_EQ(BytesOf(*digits), c.Bytes);
        EXPECT_EQ(digits->Count, c.Count);
    }
}

TEST(DigestTextTest, AnythingButDigitsAndBlanksSpellsNothing) {
    for (const char* text : {"0a\tff", "&H0a", "0a-ff", "0g", "0a\xC3\xA9", "0x12"})
        EXPECT_FALSE(ReadDigestDigits<4>(text)) << text;
    // With the newline the text has 32 characters, just the digits sixteen bytes need, so its
    // length alone would not rule it out.
    EXPECT_FALSE(ReadDigestDigits<16>(std::string(31, 'a') + "\n"));
}

} // namespace
} // namespace platform
