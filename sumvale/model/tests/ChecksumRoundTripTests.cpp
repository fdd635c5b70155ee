/*
 * Lays out a tree of awkwardly named files, writes a checksum file for it in each layout and
 * checks that the same names and digests come back. SetUp fills mEntries; WriteAndRead turns those
 * entries into tree.md5 and reads it through MD5ListItems, while Expected takes its pairs straight
 * from the entries. Md5sumCheck runs the system's md5sum on whatever tree.md5 was written last, so
 * WriteAndRead has to come first.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "filesystem/FileSystemFunctions.h"
#include "platform/core/AsciiText.h"
#include "platform/testing/TemporaryFolder.h"
#include "sumvale/model/checksums/ChecksumFile.h"
#include "sumvale/model/checksums/MD5ListItems.h"
#include "sumvale/model/files/WholeFileWriter.h"
#include "sumvale/model/tests/WriterTestSupport.h"

using namespace Sumvale;
using Sumvale::testing_support::PinnedRegion;
using Sumvale::testing_support::TestProgram;

namespace {

using Listed = std::vector<std::pair<std::string, std::string>>;

// Names that other tools and the reader must take as they are: blanks, comment and assignment
// characters, parentheses and letters outside ASCII, in sub-folders too.
const std::vector<std::string> TreeNames = {
    "plain.txt",
    "with blanks.txt",
    "semi;colon.txt",
    "hash#mark.txt",
    "equals=sign.txt",
    "paren (1).txt",
    "Grüße €.txt",
    "empty",
    "sub folder/inner (2); #=.dat",
    "sub folder/deeper/ünïcode.bin",
};

class ChecksumRoundTripTest : public platform::testing::TemporaryFolderTest {
protected:
    void SetUp() override {
        for (std::size_t i = 0; i < TreeNames.size(); ++i) {
            const std::string& name = TreeNames[i];
            // Each filled file repeats a letter of its own to a length of its own, so a digest
            // listed under the wrong name shows: index 0 holds one 'a', index 2 holds 201 times
            // 'c'.
            const std::string path =
                WriteFile(name, name == "empty" ? "" : std::string(100 * i + 1, char('a' + i)));
            const auto digest = QvFileSystem::FileSystemFunctions::PathMD5(path);
            const std::string md5 =
                QvFileSystem::FileSystemFunctions::MD5BytesToString(digest.ToByteArray());
            mEntries.push_back({name, static_cast<std::int64_t>(100 * i + 1), md5, path});
        }
    }

    // Writes the tree's checksum file in its root and reads it back.
    Listed WriteAndRead(const ChecksumFileOptions& options) {
        const auto text = ChecksumFileText(options, mEntries, TestProgram);
        // The check for text comes first because it guards the dereference; a failure is recorded
        // here but does not end the test.
        EXPECT_TRUE(text && WriteWholeFile(PathOf("tree.md5"), *text));
        MD5ListItems list;
        EXPECT_TRUE(list.OpenFile(PathOf("tree.md5")));
        Listed listed;
        // Digests are compared in upper case, so a layout may write its hex digits in either case.
        for (const auto& item : list.NewEnum())
            listed.emplace_back(item->Name(), platform::AsciiUpper(item->MD5()));
        return listed;
    }

    Listed Expected() const {
        Listed listed;
        for (const ChecksumEntry& entry : mEntries)
            listed.emplace_back(entry.Name, entry.MD5);
        return listed;
    }

    // md5sum's verdict on the tree's checksum file, run in the tree's root.
    int Md5sumCheck() const {
        // The listed names are relative to the tree's root, hence the cd. --strict makes badly
        // formed lines fail too, and with the output thrown away only the exit status tells the
        // result.
        const std::string command =
            "cd '" + mFolder + "' && md5sum --check --strict --quiet tree.md5 >/dev/null 2>&1";
        return std::system(command.c_str());
    }

    PinnedRegion mRegion;
    std::vector<ChecksumEntry> mEntries;
};

} // namespace

TEST_F(ChecksumRoundTripTest, EveryLayoutReadsBackIntoTheSameNamesAndChecksums) {
    for (const std::string& layout : ChecksumFileStyleTexts()) {
        for (bool header : {false, true}) {
            SCOPED_TRACE(layout + (header ? " with comment and table" : ""));
            // The second line of the comment brings its own '#' and ';', which must not turn into
            // a listed item.
            const ChecksumFileOptions options{ChecksumFileStyleFromText(layout),
                                              header ? "A comment\r\n# with markers ;" : "",
                                              header};
            EXPECT_EQ(WriteAndRead(options), Expected());
        }
    }
}

TEST_F(ChecksumRoundTripTest, Md5sumAcceptsTheLayoutsItReads) {
    for (ChecksumFileStyle style :
         {ChecksumFileStyle::MD5summer, ChecksumFileStyle::UnixCompatible}) {
        SCOPED_TRACE(static_cast<int>(style));
        WriteAndRead({style, "", false});
        EXPECT_EQ(Md5sumCheck(), 0);
    }
    // The check is real: a changed file fails it.
    WriteFile("sub folder/deeper/ünïcode.bin", "changed");
    // This reads the tree.md5 left by the last pass of the loop, which still holds the old digest.
    EXPECT_NE(Md5sumCheck(), 0);
}
