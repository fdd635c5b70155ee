// The file page's preview of a checksum file: its comment and the entries it lists, from one
// bounded read.
#include <unistd.h>

#include <gtest/gtest.h>

#include "filesystem/FileAccess.h"
#include "platform/testing/TemporaryFolder.h"
#include "sumvale/model/checksums/ChecksumFilePreview.h"
#include "sumvale/model/checksums/MD5ListItems.h"

namespace {

using namespace Sumvale;

// Writes small checksum files into a temporary folder and compares what ReadFileComment and
// PreviewChecksumFile make of them with fixed texts and with the count of MD5ListItems. The cases
// cover comment markers and blocks, mixed line breaks, a file that cannot be opened, and the two
// size limits. Open faults are set through test hooks and cleared after each test, so that one
// does not reach into the next.
class ChecksumFilePreviewTest : public platform::testing::TemporaryFolderTest {
protected:
    void TearDown() override { QvFileSystem::testhooks::ClearOpenFaults(); }
};

TEST_F(ChecksumFilePreviewTest, CommentLeavesOutMarkedBlocksAndOneBlankAfterTheMarker) {
    const std::string path = WriteFile("list.md5", ";\r\n"
                                                   "; word\r\n"
                                                   ";  indented\r\n"
                                                   "#start svs\r\n"
                                                   ";   #START   SVS\r\n"
                                                   "; inside the block\r\n"
                                                   "; #end Svs\r\n"
                                                   "0cc175b9c0f1b6a831c399e269772661  a.txt\r\n"
                                                   "# #start md52\n"
                                                   "# also inside\r"
                                                   "#   #End   MD52\r\n"
                                                   "  ;\r\n"
                                                   "\t; a tab is no blank: no comment\r\n"
                                                   "; last\r\n");
    // "#start svs" stays as text because its '#' is the comment marker itself; a block begins only
    // with a further '#' after the marker, in any letter case. The empty comment line at the top
    // is dropped, while the later one, "  ;", remains as a blank line before "last".
    EXPECT_EQ(ReadFileComment(path, "default"), "word\r\n indented\r\nstart svs\r\n\r\nlast");
    EXPECT_EQ(ReadFileComment(PathOf("missing.md5"), "default"), "default");
    // The file exists and was read a moment ago, so the default can now come only from the failed
    // open.
    QvFileSystem::testhooks::FailOpenOf(path);
    EXPECT_EQ(ReadFileComment(path, "default"), "default");
    EXPECT_FALSE(PreviewChecksumFile(path).Read);
}

TEST_F(ChecksumFilePreviewTest, CountsWhatTheListReaderTakesAsEntries) {
    // The lines end with CR LF, LF, LF CR and CR in turn, and the last has no break at all.
    const std::string path =
        WriteFile("list.md5", "; comment\r\n"
                              "0cc175b9c0f1b6a831c399e269772661  a.txt\r\n"
                              "\r\n"
                              "   \t \r\n"
                              "* \"\"\n"
                              "\"#not a comment for the reader\r\n"
                              "   # a comment\n\r"
                              "MD5 (b.txt) = 92eb5ffee6ae2fec3ad71c777531578f\r"
                              "not a checksum line\r\n"
                              "last line without a break");
    MD5ListItems items;
    ASSERT_TRUE(items.OpenFile(path));
    const ChecksumFilePreview preview = PreviewChecksumFile(path);
    EXPECT_TRUE(preview.Read);
    EXPECT_TRUE(preview.Counted);
    EXPECT_EQ(preview.EntryCount, items.Count());
    // Only two lines hold a checksum, so lines without one must count as well. The fixed number
    // stands beside the comparison with the list reader to catch both going wrong in the same way.
    EXPECT_EQ(preview.EntryCount, 5);
    EXPECT_EQ(preview.Comment, "comment\r\na comment");
}

TEST_F(ChecksumFilePreviewTest, CommentComesFromTheFirstMebibyteAndHugeFilesAreNotCounted) {
    std::string text = "; first\r\n";
    const std::string entry = "0cc175b9c0f1b6a831c399e269772661  some/longer/name.txt\r\n";
    std::int64_t entries = 0;
    // Filling to at least 100 bytes past the limit puts the closing comment line wholly outside
    // the part searched for comments, while the count must still reach every entry.
    for (; text.size() < PreviewCommentLimit + 100; ++entries)
        text += entry;
    const std::string path = WriteFile("long.md5", text + "; after the first mebibyte\r\n");
    const ChecksumFilePreview preview = PreviewChecksumFile(path);
    EXPECT_EQ(preview.Comment, "first");
    EXPECT_EQ(preview.EntryCount, entries);

    // A file larger than any checksum list (a disc image chosen by mistake) is not read through.
    const std::string huge = WriteFile("image.iso", "; a comment\r\n");
    // Growing the file by truncate puts it one byte over the limit without writing that much data;
    // the added part reads as zeros.
    ASSERT_EQ(::truncate(huge.c_str(), PreviewCountLimit + 1), 0);
    const ChecksumFilePreview image = PreviewChecksumFile(huge);
    EXPECT_TRUE(image.Read);
    // Read and Counted are separate answers: the comment at the start is still delivered when the
    // counting is skipped.
    EXPECT_FALSE(image.Counted);
    EXPECT_EQ(image.Comment, "a comment");
}

} // namespace
