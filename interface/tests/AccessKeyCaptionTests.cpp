/*
 * Checks how SplitAccessKeyCaption cuts a caption into the text before the access key, the key and
 * the text after it. One parameterised test runs for each row of the table and compares all three
 * parts.
 */
#include <gtest/gtest.h>

#include "interface/AccessKeyCaption.h"

using QvInterface::SplitAccessKeyCaption;

struct CaptionCase {
    const char* Caption;
    const char* Before;
    const char* AccessKey;
    const char* After;
};

class SplitCaption : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(SplitCaption, SplitsAtTheMarker) {
    const auto& c = GetParam();
    const auto parts = SplitAccessKeyCaption(c.Caption);
    EXPECT_EQ(parts.Before, c.Before);
    EXPECT_EQ(parts.AccessKey, c.AccessKey);
    EXPECT_EQ(parts.After, c.After);
}

// A marker at the end yields a blank as the key, even after an earlier marker: "&Ok&" gives "Ok"
// and " ". The last row makes sure that a key outside ASCII stays one whole character.
INSTANTIATE_TEST_SUITE_P(
    Captions, SplitCaption,
    ::testing::Values(CaptionCase{"&Action...", "", "A", "ction..."},
                      CaptionCase{"Con&figuration...", "Con", "f", "iguration..."},
                      CaptionCase{"< &Back", "< ", "B", "ack"},
                      CaptionCase{"Next >", "Next >", "", ""}, CaptionCase{"", "", "", ""},
                      CaptionCase{"Save && Exit", "Save & Exit", "", ""},
                      CaptionCase{"&&&&", "&&&", "", ""}, CaptionCase{"Done&", "Done", " ", ""},
                      CaptionCase{"&&Up &Down", "&Up ", "D", "own"},
                      CaptionCase{"A&b && &&c", "A", "b", " & &c"},
                      CaptionCase{"&Ok&", "Ok", " ", ""}, CaptionCase{"a&&&b", "a", "&", "b"},
                      CaptionCase{"&Über", "", "Ü", "ber"}));
