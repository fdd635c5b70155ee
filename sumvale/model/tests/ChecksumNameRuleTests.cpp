// The name rule of the checksum-file writers: every name written reads back as itself, or the
// writer refuses it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/TemporaryFolder.h"
#include "sumvale/model/checksums/ChecksumFile.h"
#include "sumvale/model/checksums/ChecksumLines.h"
#include "sumvale/model/splitting/SplitNameTag.h"
#include "sumvale/model/tests/NameRoundTrip.h"

using namespace Sumvale;
using Sumvale::testing_support::ReadsBackEverywhere;
using Sumvale::testing_support::RefusedEverywhere;

namespace {

// Which layouts carry the name, in the order of ChecksumFileStyleTexts(): the program's own,
// "UNIX Compatible", "MD5summer", "MD5-it", "MD5Checker", "GPG" ('+' carried, '-' refused).
struct NameCase {
    std::string Name;
    const char* Carried;
};

const std::vector<NameCase>& NameCases() {
    static const std::vector<NameCase> cases = {
        // Names that must keep working everywhere.
        {"plain.txt", "++++++"},
        {"with inner blanks.txt", "++++++"},
        {"a&b%c(1) [2] {3}.txt", "++++++"},
        {"semi;colon#hash=equals.txt", "++++++"},
        {"Grüße €.txt", "++++++"},
        {"\xFF\xFE not UTF-8 \x80.bin", "++++++"},
        {"sub folder/inner (2).dat", "++++++"},
        // Characters that the readers' cleaning removes or changes.
        {"a*b.txt", "------"},
        {"say \"hi\".txt", "------"},
        {"tab\there.txt", "------"},
        // Blanks at either end, or only blanks: trimmed, except inside the parentheses of the
        // "UNIX Compatible" line.
        {" lead.txt", "-+----"},
        {"trail.txt ", "-+----"},
        {"   ", "-+----"},
        // A comment marker first: the line is a comment where the name starts the line.
        {"#1 hit.mp3", "-++-+-"},
        {"; semi first.txt", "-++-+-"},
        // The shape of the name-colon form.
        {"ends in colon:", "-++++-"},
        {"x:1", "++-+--"},
        // The shape of the parenthesised form.
        {"MD5 (x) = 1", "-++-+-"},
        // A byte-order mark is lost where the name may start the file.
        {"\xEF\xBB\xBF"
         "marked.txt",
         "+++-+-"},
        // A first word of 32 hexadecimal digits: the line is settled by the file's majority.
        {"0CC175B9C0F1B6A831C399E269772661 x", "-++-++"},
        // A name that is a digest: a line of two digests reads back either way round, and must
        // not pass for it.
        {"0123456789ABCDEF0123456789ABCDEF", "-+---+"},
        {"0123456789abcdef0123456789abcdef", "-+---+"},
        // Line breaks, and a line too long to be read.
        {"two\nlines", "------"},
        {"carriage\rreturn", "------"},
        {std::string(ChecksumLineLimit, 'n'), "------"},
    };
    return cases;
}

class ChecksumNameRuleTest : public platform::testing::TemporaryFolderTest {};

} // namespace

// The property, for every layout and every name of the table: what the rule lets through reads
// back as itself wherever it stands, and what it refuses is never written.
TEST_F(ChecksumNameRuleTest, EveryNameWrittenReadsBackAsItselfOrIsRefused) {
    for (const NameCase& c : NameCases()) {
        for (const std::string& layout : ChecksumFileStyleTexts()) {
            SCOPED_TRACE(layout + ": \"" + c.Name.substr(0, 40) + "\"");
            const ChecksumFileStyle style = ChecksumFileStyleFromText(layout);
            if (CanCarryName(style, c.Name))
                EXPECT_TRUE(ReadsBackEverywhere(style, c.Name, mFolder));
            else
                EXPECT_TRUE(RefusedEverywhere(style, c.Name));
        }
    }
}

// Which names each layout carries, as the readers read them.
TEST_F(ChecksumNameRuleTest, EachLayoutCarriesWhatItsLinesReadBack) {
    const auto& layouts = ChecksumFileStyleTexts();
    for (const NameCase& c : NameCases()) {
        std::string carried;
        for (const std::string& layout : layouts)
            carried += CanCarryName(ChecksumFileStyleFromText(layout), c.Name) ? '+' : '-';
        EXPECT_EQ(carried, c.Carried) << "\"" << c.Name.substr(0, 40) << "\"";
    }
}

// The same rule for the split tag, which names the file that was split in a comment line.
TEST_F(ChecksumNameRuleTest, TheSplitTagCarriesNamesThatReadBackFromIt) {
    for (const char* name : {"Movie.avi", "a b.txt", " lead.txt", "trail ", "   ", "#1 hit.mp3",
                             "a*b.txt", "x: y.txt", "tab\there"})
        EXPECT_TRUE(CanCarrySplitName(name)) << name;
    for (const char* name : {"say \"hi\".txt", "back\\slash.txt", "two\nlines", ".."})
        EXPECT_FALSE(CanCarrySplitName(name)) << name;
}
