// Lines of a checksum file as its readers split and clean them.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "sumvale/model/ChecksumLines.h"

using namespace Sumvale;

namespace {

struct Split {
    std::vector<std::string> Lines;
    std::size_t Taken = 0;
};

Split SplitText(std::string_view Text, bool Complete) {
    Split split;
    split.Taken =
        SplitLines(Text, Complete, [&](std::string_view line) { split.Lines.emplace_back(line); });
    return split;
}

} // namespace

TEST(ChecksumLinesTest, SplitLinesAtEveryBreakAndLeavesTheRestWaiting) {
    struct Case {
        std::string Text;
        std::vector<std::string> Lines;    // without Complete
        std::size_t Taken;                 // without Complete
        std::vector<std::string> Complete; // with Complete
    } cases[] = {
        {"", {}, 0, {}},
        {"a\nb\n", {"a", "b"}, 4, {"a", "b"}},
        {"a\r\nb", {"a", ""}, 3, {"a", "", "b"}},
        {"a\rb\n\rc", {"a", "b", ""}, 5, {"a", "b", "", "c"}},
        {"no break", {}, 0, {"no break"}},
        {"\n\n", {"", ""}, 2, {"", ""}},
    };
    for (const Case& c : cases) {
        const Split waiting = SplitText(c.Text, false);
        EXPECT_EQ(waiting.Lines, c.Lines) << c.Text;
        EXPECT_EQ(waiting.Taken, c.Taken) << c.Text;
        const Split whole = SplitText(c.Text, true);
        EXPECT_EQ(whole.Lines, c.Complete) << c.Text;
        EXPECT_EQ(whole.Taken, c.Text.size()) << c.Text;
    }
}

TEST(ChecksumLinesTest, CleaningWithoutACopyGivesWhatTheCopyGives) {
    struct Case {
        std::string Line;
        std::string Cleaned;
    } cases[] = {
        {"d41d8cd98f00b204e9800998ecf8427e  name.txt",
         "d41d8cd98f00b204e9800998ecf8427e  name.txt"},
        {"d41d8cd98f00b204e9800998ecf8427e *name.txt", "d41d8cd98f00b204e9800998ecf8427e name.txt"},
        {"\"name.txt\"\td41d8cd98f00b204e9800998ecf8427e",
         "name.txt d41d8cd98f00b204e9800998ecf8427e"},
        {"", ""},
    };
    for (const Case& c : cases) {
        std::string buffer;
        EXPECT_EQ(CleanChecksumLine(c.Line), c.Cleaned) << c.Line;
        EXPECT_EQ(CleanChecksumLine(c.Line, buffer), c.Cleaned) << c.Line;
    }
    const std::string clean = "0123  clean name";
    std::string buffer;
    EXPECT_EQ(CleanChecksumLine(clean, buffer).data(), clean.data()) << "read where it lies";
    EXPECT_TRUE(buffer.empty());
}
