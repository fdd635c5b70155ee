#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/ComError.h"
#include "platform/testing/RaisedError.h"
#include "sumvale/model/checksums/MD5LineDetector.h"

using Sumvale::MD5LineDetector;

namespace {

const std::string Hex32Upper = "0123456789ABCDEF0123456789ABCDEF";
const std::string Hex32Lower = "d41d8cd98f00b204e9800998ecf8427e";

enum class Reading { Valid, Ambiguous, Invalid };

struct LineCase {
    const char* Title;
    std::string Line;
    Reading State;    // right after Add
    std::string Name; // after Redetermine
    std::string Sum;  // after Redetermine
    int LeftCount;    // the line's contribution to the counts
    int RightCount;
};

class DetectorLines : public testing::TestWithParam<LineCase> {};

} // namespace

// Each line alone in a fresh detector with the defaults (AutoAssume false, default side left).
TEST_P(DetectorLines, ReadsTheFormsOfEveryLayout) {
    const LineCase& c = GetParam();
    MD5LineDetector detector;
    detector.Add(c.Line);
    ASSERT_EQ(detector.Count(), 1);
    EXPECT_EQ(detector.Invalid(1), c.State == Reading::Invalid);
    if (c.State != Reading::Valid) {
        // Unsettled and invalid lines give no reading yet.
        EXPECT_EQ(detector.FileName(1), "");
        EXPECT_EQ(detector.Checksum(1), "");
    }
    EXPECT_EQ(detector.LeftCount(), c.LeftCount);
    EXPECT_EQ(detector.RightCount(), c.RightCount);
    detector.Redetermine();
    EXPECT_EQ(detector.FileName(1), c.Name);
    EXPECT_EQ(detector.Checksum(1), c.Sum);
    EXPECT_EQ(detector.Invalid(1), c.State == Reading::Invalid);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, DetectorLines,
    testing::Values(
        // The program's own layout and names with inner blanks.
        LineCase{"OwnLayout", "file.txt " + Hex32Upper, Reading::Valid, "file.txt", Hex32Upper, 0,
                 1},
        LineCase{"NameWithBlanks", "my file name.txt " + Hex32Upper, Reading::Valid,
                 "my file name.txt", Hex32Upper, 0, 1},
        // Checksum first: MD5summer (after "*" is removed) and MD5Checker (tab).
        LineCase{"SumFirst", Hex32Lower + " file.txt", Reading::Valid, "file.txt", Hex32Lower, 1,
                 0},
        LineCase{"SumFirstTab", Hex32Lower + "\tfile.txt", Reading::Valid, "file.txt", Hex32Lower,
                 1, 0},
        // MD5-it: name "=" digits.
        LineCase{"Equals", "file.txt=" + Hex32Upper, Reading::Valid, "file.txt", Hex32Upper, 0, 1},
        // A name with a blank: the first separator is that blank, and the reading ends the same.
        LineCase{"EqualsNameWithBlank", "my file.txt=" + Hex32Upper, Reading::Valid, "my file.txt",
                 Hex32Upper, 0, 1},
        // A name with a blank and a short hexadecimal first word: favours the right.
        LineCase{"EqualsShortHexWord", "abc def.txt=" + Hex32Upper, Reading::Ambiguous,
                 "abc def.txt", Hex32Upper, 0, 0},
        // Parenthesised form, any case and spacing of "MD5 (", name not trimmed.
        LineCase{"Bsd", "MD5 (file.txt) = " + Hex32Lower, Reading::Valid, "file.txt", Hex32Lower, 0,
                 0},
        LineCase{"BsdLowerNoBlank", "md5(a (1).txt)=" + Hex32Lower, Reading::Valid, "a (1).txt",
                 Hex32Lower, 0, 0},
        LineCase{"BsdSpaced", " M d 5  ( spaced ) = " + Hex32Lower, Reading::Valid, " spaced ",
                 Hex32Lower, 0, 0},
        LineCase{"BsdEmptySum", "MD5 (file.txt) =", Reading::Valid, "file.txt", "", 0, 0},
        // Name-colon form (GPG) with blank-separated pairs, and one letter and one digit.
        LineCase{"Gpg", "file.txt: 01 23 45 67 89 AB CD EF 01 23 45 67 89 AB CD EF", Reading::Valid,
                 "file.txt", Hex32Upper, 0, 0},
        LineCase{"GpgTiny", "a: 1", Reading::Valid, "a", "1", 0, 0},
        // More than 32 digits once blanks are removed: general form instead.
        LineCase{"GpgTooLong", "f: " + Hex32Upper + " 00", Reading::Valid, "f: " + Hex32Upper, "00",
                 0, 1},
        // A path with a colon and a backslash is read whole in the general form.
        LineCase{"DrivePath", "C:\\dir\\file.txt " + Hex32Upper, Reading::Valid,
                 "C:\\dir\\file.txt", Hex32Upper, 0, 1},
        // Invalid lines.
        LineCase{"BareName", "file.txt", Reading::Invalid, "", "", 0, 0},
        LineCase{"BareDigits", Hex32Upper, Reading::Invalid, "", "", 0, 0},
        LineCase{"Blanks", "    ", Reading::Invalid, "", "", 0, 0},
        LineCase{"NameThenBlanks", "file.txt   ", Reading::Invalid, "", "", 0, 0},
        LineCase{"TwoWords", "hello world", Reading::Invalid, "", "", 0, 0},
        // Short first token, full last token: favours the right whatever the counts say.
        LineCase{"ShortThenFull", "abc " + Hex32Upper, Reading::Ambiguous, "abc", Hex32Upper, 0, 0},
        LineCase{"FullThenShort", Hex32Upper + " abc", Reading::Ambiguous, "abc", Hex32Upper, 0, 0},
        // Both full or both short: the tie goes to the default side, the first token.
        LineCase{"BothFull", Hex32Upper + " " + Hex32Lower, Reading::Ambiguous, Hex32Lower,
                 Hex32Upper, 0, 0},
        LineCase{"BothShort", "abc def", Reading::Ambiguous, "def", "abc", 0, 0},
        // 32 digits followed directly by more characters are class 2, taken whole.
        LineCase{"FullWithTail", Hex32Upper + "XYZ name.txt", Reading::Valid, "name.txt",
                 Hex32Upper + "XYZ", 1, 0}),
    [](const testing::TestParamInfo<LineCase>& param) { return std::string(param.param.Title); });

TEST(MD5LineDetectorTest, RedetermineFollowsTheMajorityOfTheFile) {
    struct Case {
        std::vector<std::string> Counted; // unambiguous general-form lines
        bool DefaultLeft;
        bool SumLeft; // expected side of the ambiguous both-favouring line
    } cases[] = {
        {{Hex32Lower + " x", Hex32Lower + " y", "z " + Hex32Upper}, true, true},
        {{Hex32Lower + " x", "y " + Hex32Upper, "z " + Hex32Upper}, true, false},
        {{Hex32Lower + " x", "y " + Hex32Upper}, true, true},   // tie: default side
        {{Hex32Lower + " x", "y " + Hex32Upper}, false, false}, // tie, default right
        {{}, false, false},
    };
    for (const Case& c : cases) {
        MD5LineDetector detector;
        detector.SetDefaultIsSumOnLeft(c.DefaultLeft);
        detector.Add("abc def"); // favours both sides
        for (const auto& line : c.Counted)
            detector.Add(line);
        detector.Add("abc " + Hex32Upper); // favours the right only
        detector.Redetermine();
        EXPECT_EQ(detector.Checksum(1), c.SumLeft ? "abc" : "def");
        EXPECT_EQ(detector.FileName(1), c.SumLeft ? "def" : "abc");
        int last = detector.Count();
        EXPECT_EQ(detector.Checksum(last), Hex32Upper);
        EXPECT_EQ(detector.FileName(last), "abc");
    }
}

TEST(MD5LineDetectorTest, RedetermineSettlesLinesAddedSinceTheLastCall) {
    MD5LineDetector detector;
    detector.Add("abc def");
    detector.Redetermine();
    EXPECT_EQ(detector.Checksum(1), "abc");
    for (int i = 0; i < 3; ++i)
        detector.Add("name" + std::to_string(i) + " " + Hex32Upper);
    detector.Add("123 456");
    detector.Redetermine();
    EXPECT_EQ(detector.Checksum(1), "abc"); // settled lines never change
    EXPECT_EQ(detector.Checksum(5), "456");
    EXPECT_EQ(detector.FileName(5), "123");
    EXPECT_EQ(detector.RightCount(), 3);
}

TEST(MD5LineDetectorTest, AutoAssumeDecidesAtOnceWithoutCounting) {
    MD5LineDetector detector;
    detector.SetAutoAssume(true);
    detector.Add(Hex32Upper + " " + Hex32Lower);
    EXPECT_EQ(detector.Checksum(1), Hex32Upper);
    detector.SetDefaultIsSumOnRight(true);
    EXPECT_FALSE(detector.DefaultIsSumOnLeft());
    detector.Add(Hex32Upper + " " + Hex32Lower);
    EXPECT_EQ(detector.Checksum(2), Hex32Lower);
    detector.Add("abc " + Hex32Upper);
    EXPECT_EQ(detector.Checksum(3), Hex32Upper);
    detector.Add(Hex32Upper + " abc");
    EXPECT_EQ(detector.Checksum(4), Hex32Upper);
    EXPECT_EQ(detector.LeftCount(), 0);
    EXPECT_EQ(detector.RightCount(), 0);
}

TEST(MD5LineDetectorTest, DefaultSidesAreEachOthersNegation) {
    MD5LineDetector detector;
    EXPECT_TRUE(detector.DefaultIsSumOnLeft());
    EXPECT_FALSE(detector.DefaultIsSumOnRight());
    detector.SetDefaultIsSumOnRight(true);
    EXPECT_FALSE(detector.DefaultIsSumOnLeft());
    detector.Add("abc def");
    detector.Redetermine();
    EXPECT_EQ(detector.Checksum(1), "def");
}

TEST(MD5LineDetectorTest, IsGPGFileWritesOnlyOnSuccess) {
    std::string name = "kept";
    std::string sum = "kept";
    EXPECT_FALSE(MD5LineDetector::IsGPGFile("no colon here", name, sum));
    EXPECT_FALSE(MD5LineDetector::IsGPGFile("f: xyz", name, sum));
    EXPECT_FALSE(MD5LineDetector::IsGPGFile("f:", name, sum));
    EXPECT_EQ(name, "kept");
    EXPECT_TRUE(MD5LineDetector::IsGPGFile("  f g :ab cd", name, sum));
    EXPECT_EQ(name, "f g");
    EXPECT_EQ(sum, "abcd");
}

TEST(MD5LineDetectorTest, IndexOutsideTheLinesRaisesSubscriptOutOfRange) {
    MD5LineDetector detector;
    detector.Add("a " + Hex32Upper);
    for (int index : {0, 2, -1}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(platform::testing::RaisedError([&] { detector.FileName(index); }).Number(), 9u);
        EXPECT_THROW(detector.Checksum(index), platform::ComError);
        EXPECT_THROW(detector.Invalid(index), platform::ComError);
    }
}

// Lines read into two detectors and joined read as the same lines read into one, wherever the
// cut lies: the ambiguous ones are settled by the counts of both parts.
TEST(MD5LineDetectorTest, AppendReadsAsOneDetector) {
    const std::vector<std::string> lines = {"abc def",
                                            "x " + Hex32Upper,
                                            "",
                                            "12 34",
                                            std::string(300 << 10, 'n') + " " + Hex32Lower,
                                            Hex32Lower + " y",
                                            "MD5 (z) = " + Hex32Upper,
                                            "fed " + Hex32Lower,
                                            "999 888"};
    for (bool defaultLeft : {true, false}) {
        MD5LineDetector whole;
        whole.SetDefaultIsSumOnLeft(defaultLeft);
        for (const std::string& line : lines)
            whole.Add(line);
        whole.Redetermine();
        for (std::size_t cut = 0; cut <= lines.size(); ++cut) {
            SCOPED_TRACE(testing::Message() << "cut at " << cut << ", left " << defaultLeft);
            MD5LineDetector first;
            MD5LineDetector second;
            for (MD5LineDetector* part : {&first, &second})
                part->SetDefaultIsSumOnLeft(defaultLeft);
            for (std::size_t line = 0; line < lines.size(); ++line)
                (line < cut ? first : second).Add(lines[line]);
            first.Append(std::move(second));
            // The detector taken over is left empty, as Append promises.
            EXPECT_EQ(second.Count(), 0); // NOLINT(bugprone-use-after-move)
            EXPECT_EQ(second.LeftCount() + second.RightCount(), 0);
            first.Redetermine();
            ASSERT_EQ(first.Count(), whole.Count());
            EXPECT_EQ(first.LeftCount(), whole.LeftCount());
            EXPECT_EQ(first.RightCount(), whole.RightCount());
            for (std::int32_t line = 1; line <= whole.Count(); ++line) {
                EXPECT_EQ(first.FileName(line), whole.FileName(line)) << line;
                EXPECT_EQ(first.Checksum(line), whole.Checksum(line)) << line;
                EXPECT_EQ(first.Invalid(line), whole.Invalid(line)) << line;
            }
        }
    }
}
