// Lines of a checksum file as every reader splits and classifies them.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "sumvale/model/checksums/ChecksumLines.h"

using namespace Sumvale;

namespace {

// Each line as "C:text" (comment), "E:text" (entry, cleaned) or "I" (over-long).
using Seen = std::vector<std::string>;

// Splits the text fed in pieces of Piece bytes (0: in one piece).
Seen SplitText(std::string_view Text, std::size_t Piece = 0) {
    Seen seen;
    ChecksumLineSplitter lines([&seen](const ChecksumLine& line) {
        switch (line.Kind) {
        case ChecksumLineKind::Comment:
            seen.push_back("C:" + std::string(line.Text));
            break;
        case ChecksumLineKind::Entry:
            seen.push_back("E:" + std::string(line.Text));
            break;
        case ChecksumLineKind::Invalid:
            seen.emplace_back("I");
            break;
        }
    });
    const std::size_t step = Piece == 0 ? std::max<std::size_t>(Text.size(), 1) : Piece;
    for (std::size_t at = 0; at < Text.size(); at += step)
        lines.Feed(Text.substr(at, step));
    lines.Finish();
    return seen;
}

} // namespace

TEST(ChecksumLinesTest, EveryLineIsACommentAnEntryOrNothing) {
    const std::string mark = "\xEF\xBB\xBF";
    struct Case {
        std::string Text;
        Seen Lines;
    } cases[] = {
        {"", {}},
        {"a b\nc d\n", {"E:a b", "E:c d"}},
        {"a b\r\nc d", {"E:a b", "E:c d"}},
        {"a\rb\n\rc", {"E:a", "E:b", "E:c"}},
        {"\n\n  \r\n\t\n*\"\n", {}}, // empty once cleaned
        {"; note\n  # note\n\t; tab first\n", {"C:; note", "C:  # note", "E: ; tab first"}},
        // The comment test reads the line as it stands: a quoted or starred name that starts
        // with a marker is an entry, and names that name.
        {"*;a.txt 0CC175B9C0F1B6A831C399E269772661", {"E:;a.txt 0CC175B9C0F1B6A831C399E269772661"}},
        {"\"#1 hit.mp3\" 0CC175B9C0F1B6A831C399E269772661",
         {"E:#1 hit.mp3 0CC175B9C0F1B6A831C399E269772661"}},
        {"d41d8cd98f00b204e9800998ecf8427e *name.txt",
         {"E:d41d8cd98f00b204e9800998ecf8427e name.txt"}},
        {"\"name.txt\"\td41d8cd98f00b204e9800998ecf8427e",
         {"E:name.txt d41d8cd98f00b204e9800998ecf8427e"}},
        // A byte-order mark starts the file, not its first line; elsewhere it is a character.
        {mark + "; head\n" + mark + "x y", {"C:; head", "E:" + mark + "x y"}},
        {mark, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(SplitText(c.Text), c.Lines);
    }
}

// However the bytes come, one at a time or in chunks that cut lines, breaks and the byte-order
// mark anywhere, the lines are the same.
TEST(ChecksumLinesTest, TheLinesDoNotDependOnHowTheBytesArrive) {
    std::mt19937 random(20240704);
    const std::string pieces[] = {"\r",
                                  "\n",
                                  " ",
                                  "\t",
                                  "*",
                                  "\"",
                                  ";",
                                  "#",
                                  "a",
                                  "Z9",
                                  "\xEF\xBB\xBF",
                                  std::string(300, 'x')};
    for (int round = 0; round < 300; ++round) {
        std::string text;
        const int parts = static_cast<int>(random() % 40);
        for (int part = 0; part < parts; ++part)
            text += pieces[random() % std::size(pieces)];
        const Seen whole = SplitText(text);
        for (std::size_t piece : {1, 2, 3, 7, 64})
            ASSERT_EQ(SplitText(text, piece), whole) << text << " in pieces of " << piece;
    }
}

// A file without line breaks (a disk image chosen by mistake) is one invalid entry, however long,
// and lines around an over-long one keep their places.
TEST(ChecksumLinesTest, ALineLongerThanTheLimitIsOneInvalidEntry) {
    const std::string longest(ChecksumLineLimit, 'x');
    const std::string over(ChecksumLineLimit + 1, 'x');
    EXPECT_EQ(SplitText(longest + " y"), (Seen{"I"}));
    EXPECT_EQ(SplitText("a b\n" + longest + "\nc d"), (Seen{"E:a b", "E:" + longest, "E:c d"}));
    EXPECT_EQ(SplitText("a b\n" + over + "\r\nc d", 4096), (Seen{"E:a b", "I", "E:c d"}));
    EXPECT_EQ(SplitText(";" + over), (Seen{"I"}));
    EXPECT_EQ(SplitText(std::string(3 * ChecksumLineLimit, '\0'), 1000), (Seen{"I"}));
}
