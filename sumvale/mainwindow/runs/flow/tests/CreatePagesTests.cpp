/*
 * Checks the rules of the creation pages: the proposed checksum name, the options an output style
 * switches on, and the tree page's condition for Next. The name and style tests work on literal
 * values alone, while the folder test needs real entries on disk.
 */
#include <gtest/gtest.h>

#include "platform/testing/TemporaryFolder.h"
#include "sumvale/mainwindow/runs/flow/CreatePages.h"

namespace Sumvale::test {
namespace {

// The last field marks the item as selected, the only kind that counts towards a name.
std::vector<SourceItem> Selected(const std::vector<std::string>& Names) {
    std::vector<SourceItem> items;
    for (const std::string& name : Names)
        items.push_back({name, {}, true});
    return items;
}

// In the third case b is seen first, but a reaches a count of 2 at the third item and b only at
// the fourth, so a wins. The names A and 123 get the extension MD5, while the blank in "MY SONG"
// is enough for md5.
TEST(ChecksumNameTest, TheMostFrequentBaseNameIsProposed) {
    const struct {
        std::vector<std::string> Names;
        std::string Folder;
        std::string Proposed;
    } cases[] = {
        {{"song.mp3", "song.txt", "other.doc"}, "/music", "song.md5"},
        {{"a.txt", "A.doc"}, "/music", "A.MD5"}, // counted together, the later form kept
        {{"b.txt", "a.txt", "a.doc", "b.doc"}, "/x", "a.md5"}, // a reached 2 first
        {{"MY SONG.MP3"}, "/x", "MY SONG.md5"},                // a blank keeps it lower case
        {{"123.log"}, "/x", "123.MD5"},
        {{" a .txt", "A.doc"}, "/x", "A.MD5"},               // trimmed for the comparison
        {{"x.txt", "y.txt"}, "/home/me/MUSIC", "MUSIC.md5"}, // the folder, case as it is
        {{"x.txt", "y.txt"}, "/", "Root.md5"},
        {{}, "/home/me/Music", "Music.md5"},
        {{".profile", ".bashrc"}, "/home/me", "me.md5"}, // no base name at all
    };
    // The tree folder "/t" is passed each time and must not show up in a name proposed for Create.
    for (const auto& c : cases) {
        EXPECT_EQ(ProposedChecksumName(ActionChoice::Create, Selected(c.Names), c.Folder, "/t"),
                  c.Proposed)
            << c.Proposed;
    }
}

// Two unselected items called a do not outvote the single selected b. Two selected items with
// different names give the default, since neither name repeats.
TEST(ChecksumNameTest, OnlySelectedItemsCount) {
    const std::vector<SourceItem> items = {
        {"a.txt", {}, false}, {"a.doc", {}, false}, {"b.txt", {}, true}};
    EXPECT_EQ(DetectName(items, "none"), "b");
    EXPECT_EQ(DetectName({{"a.txt", {}, false}}, "none"), "none");
    EXPECT_EQ(DetectName(Selected({"a.txt", "b.txt"}), "none"), "none");
}

// Here an upper-case folder gives the extension MD5, whereas the folder fallback of Create keeps
// md5 for MUSIC. A trailing slash leaves no last name, hence Root.
TEST(ChecksumNameTest, TheTreeIsNamedAfterItsBaseFolder) {
    const struct {
        std::string Folder;
        std::string Proposed;
    } cases[] = {
        {"/srv/Data", "Data.md5"}, {"/srv/DATA", "DATA.MD5"}, {"/srv/Data/", "Root.md5"},
        {"/", "Root.md5"},         {"", "Root.md5"},          {"relative", "relative.md5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProposedChecksumName(ActionChoice::CreateTree, Selected({"a.txt", "a.doc"}),
                                       "/music", c.Folder),
                  c.Proposed)
            << c.Folder;
    // Split proposes nothing, even though its one selected item would yield a name for Create.
    EXPECT_EQ(ProposedChecksumName(ActionChoice::Split, Selected({"a.txt"}), "/m", "/t"), "");
}

TEST(OutputStyleTest, CommentOptionsFollowTheStyle) {
    for (const char* style : {"Sumvale", "UNIX Compatible"}) {
        EXPECT_TRUE(OptionsForOutputStyle(style).CommentOptions);
        EXPECT_TRUE(OptionsForOutputStyle(style).GenerateBatchFiles);
    }
    // The one style that separates the two options: comments allowed, batch files not.
    EXPECT_TRUE(OptionsForOutputStyle("Auto-detect").CommentOptions);
    EXPECT_FALSE(OptionsForOutputStyle("Auto-detect").GenerateBatchFiles);
    // Lower-case "sumvale" is listed because the style's text is matched with regard to case.
    for (const char* style : {"MD5summer", "MD5-it", "MD5Checker", "GPG", "sumvale", ""}) {
        EXPECT_FALSE(OptionsForOutputStyle(style).CommentOptions) << style;
        EXPECT_FALSE(OptionsForOutputStyle(style).GenerateBatchFiles) << style;
    }
}

using SourceTreeTest = platform::testing::TemporaryFolderTest;

// The plain file proves that existing is not enough; the path must be a folder.
TEST_F(SourceTreeTest, NextOnlyForAnExistingFolder) {
    WriteFile("file.txt", "x");
    EXPECT_TRUE(SourceTreeComplete(mFolder));
    EXPECT_TRUE(SourceTreeComplete(mFolder + "/"));
    EXPECT_FALSE(SourceTreeComplete(PathOf("file.txt")));
    EXPECT_FALSE(SourceTreeComplete(PathOf("missing")));
    EXPECT_FALSE(SourceTreeComplete(""));
}

} // namespace
} // namespace Sumvale::test
