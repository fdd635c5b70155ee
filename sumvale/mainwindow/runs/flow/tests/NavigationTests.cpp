/*
 * Pins the wizard's decisions to literal keys, captions and message styles rather than to the
 * shared key constants, so a changed constant shows up as a failure. The road, caption and layout
 * tests compare returned values only. The file-page tests use real files and folders and a
 * recording Asker, which stands in for the message boxes and supplies the user's answer.
 */
#include <sys/stat.h>

#include "platform/core/ComError.h"
#include "platform/core/MessageBoxCodes.h"
#include "platform/testing/RaisedError.h"
#include "sumvale/mainwindow/runs/flow/Navigation.h"
#include "sumvale/mainwindow/runs/tests/TempFolder.h"

namespace Sumvale::test {
namespace {

// The rows are positional, with the flags in the order of the Case fields. Both creation rows
// expect the key "create", and the About row expects every other field at its default.
TEST(NavigationTest, EachActionSetsItsRoad) {
    struct Case {
        ActionChoice Action;
        bool Source, Tree, Split, IgnoreCache, LayoutShown, LayoutEnabled;
        LayoutList Layouts;
        const char* Picture;
        const char* Suffix;
        const char* Key;
    };
    const Case cases[] = {
        {ActionChoice::Create, true, false, false, false, true, true, LayoutList::Six,
         "imgActionCreate", " - Create", "create"},
        {ActionChoice::CreateTree, false, true, false, false, true, true, LayoutList::Six,
         "imgActionCreateTree16x16", " - Create Tree", "create"},
        {ActionChoice::Open, false, false, false, true, true, false, LayoutList::Seven,
         "imgActionOpen", " - Open", "open"},
        {ActionChoice::Split, true, false, true, false, true, true, LayoutList::Six,
         "imgActionSplit", " - Split", "split"},
        {ActionChoice::Combine, true, false, false, false, false, false, LayoutList::Unchanged,
         "imgActionCombine", " - Combine", "combine"},
        {ActionChoice::About, false, false, false, false, false, false, LayoutList::Unchanged, "",
         "", ""},
    };
    for (const Case& c : cases) {
        ActionRoad road = RoadFor(c.Action);
        SCOPED_TRACE(c.Suffix);
        EXPECT_EQ(road.SourceVisible, c.Source);
        EXPECT_EQ(road.SourceTreeVisible, c.Tree);
        EXPECT_EQ(road.SplitSettingsVisible, c.Split);
        EXPECT_EQ(road.IgnoreCacheVisible, c.IgnoreCache);
        EXPECT_EQ(road.LayoutShown, c.LayoutShown);
        EXPECT_EQ(road.LayoutEnabled, c.LayoutEnabled);
        EXPECT_EQ(road.Layouts, c.Layouts);
        EXPECT_EQ(road.Picture, c.Picture);
        EXPECT_EQ(road.CaptionSuffix, c.Suffix);
        EXPECT_EQ(road.ActionKey, c.Key);
        EXPECT_EQ(road.ShowsAbout, c.Action == ActionChoice::About);
    }
    // No choice must raise instead of returning a default road, which would look like a valid one
    // with no pages.
    EXPECT_THROW(RoadFor(ActionChoice::None), platform::ComError);
    EXPECT_EQ(LayoutNames(LayoutList::Seven).front(), "Auto-detect");
    EXPECT_EQ(LayoutNames(LayoutList::Six).back(), "GPG");
}

// The first check covers the error's code, source and text; the others only need its type. They
// mix keys that are unknown everywhere with known ones in the wrong place, such as "open", which
// has no source page.
TEST(NavigationTest, UnknownKeysRaiseTheWindowsUnexpectedError) {
    platform::testing::ExpectComError([] { StepCaption("elsewhere", "create"); }, 0x80040001u,
                                      "frmMain", "An unexpected error has occurred .");
    EXPECT_THROW(StepCaption("file", "about"), platform::ComError);
    EXPECT_THROW(SourceCaption("open"), platform::ComError);
    EXPECT_THROW(FilePageFor("", false, "", ""), platform::ComError);
    EXPECT_THROW(FilePageComplete("x", "a"), platform::ComError);
}

// The two create calls pass the same folders and differ only in the flag, which switches the note
// from one to the other. The path with a blank is expected in quotes, the one without is not.
TEST(NavigationTest, FilePageShowsWhatSuitsTheAction) {
    FilePageLayout create = FilePageFor("create", false, "/my files", "/tree");
    EXPECT_EQ(create.FileNote,
              "Note: If you don't specify a folder to save the MD5 file in: \n\"/my files\" will "
              "be used.");
    EXPECT_TRUE(create.FileInformationShown);
    EXPECT_FALSE(create.CommentLocked);
    EXPECT_EQ(FilePageFor("create", true, "/my files", "/tree").FileNote,
              "Note: If you don't specify a folder to save the MD5 file in: \n/tree will be used.");
    FilePageLayout open = FilePageFor("open", false, "", "");
    EXPECT_TRUE(open.CommentLocked);
    EXPECT_TRUE(open.SpecifyBasePathShown);
    EXPECT_FALSE(open.FileInformationShown);
    FilePageLayout split = FilePageFor("split", false, "", "");
    EXPECT_EQ(split.CommentCaption, "&File comment(s): (placed in all MD5 files)");
    EXPECT_TRUE(split.GenerateBatchFilesShown);
    EXPECT_FALSE(FilePageFor("combine", false, "", "").CommentShown);
    // The note needs both a fitting action and a comment, so each condition is broken once on its
    // own.
    EXPECT_TRUE(CommentUseNoteShown("split", "x"));
    EXPECT_FALSE(CommentUseNoteShown("open", "x"));
    EXPECT_FALSE(CommentUseNoteShown("create", ""));
}

// Answers every question alike and records each as its style number, a blank and the prompt, so
// one string comparison covers both the buttons and the wording.
class Asker : public FilePageAsker {
public:
    int ShowMessage(const std::string& Prompt, int Style) override {
        Asked.push_back(std::to_string(Style) + " " + Prompt);
        return Answer;
    }
    std::vector<std::string> Asked;
    // A test that sets no answer takes the path of a user who declines.
    int Answer = platform::vbNo;
};

// The base SetUp runs first, before its helpers are used to make entries. The blank in "a folder"
// makes the quoting visible in the expected messages.
class FilePageCheckTest : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        WriteFile("list.md5");
        WriteFile("noext");
        MakeFolder("a folder");
    }
    Asker Ask;
};

// The expected numbers are sums of style flags: 36 is the question icon 32 plus Yes/No 4, and 292
// adds 256 for the second button as default. 64 and 48 are the information and exclamation icons
// with a lone OK, which adds 0.
TEST_F(FilePageCheckTest, ChecksStopWithOneMessage) {
    const std::string folderMessage =
        "\r\n\r\nThis is the location of a folder. Please specify a file name.";
    struct Case {
        const char* Action;
        std::string Text;
        int Answer;
        bool MovesOn;
        std::string Message; // empty: none
    };
    const std::string folder = PathOf("a folder");
    // The "noext" and "dot." rows get the same question and differ in the answer, which alone
    // decides whether the page is left. The last row declines the offer, so PathOf("new") is never
    // created.
    const Case cases[] = {
        {"open", PathOf("list.md5"), platform::vbNo, true, ""},
        {"open", folder, platform::vbNo, false, "64 \"" + folder + "\"" + folderMessage},
        {"open", PathOf("gone.md5"), platform::vbNo, false,
         "48 " + PathOf("gone.md5") + " does not exist. Please specify a valid file name."},
        {"create", PathOf("new.md5"), platform::vbNo, true, ""},
        {"create", folder, platform::vbNo, false, "64 \"" + folder + "\"" + folderMessage},
        {"create", PathOf("noext"), platform::vbNo, false,
         "292 No extension was specified.\r\n\r\nDo you want to still continue without "
         "specifying a file extension?"},
        {"create", PathOf("dot."), platform::vbYes, true,
         "292 No extension was specified.\r\n\r\nDo you want to still continue without "
         "specifying a file extension?"},
        {"split", folder, platform::vbNo, true, ""},
        {"combine", PathOf("list.md5"), platform::vbNo, false,
         "64 " + PathOf("list.md5") +
             "\r\n\r\nThis is the name of a file. Please specify a folder location."},
        {"split", PathOf("new"), platform::vbNo, false,
         "36 " + PathOf("new") +
             "\r\n\r\nThis folder does not exist. Would you like to create it?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        // The same Ask serves all rows; without clearing, earlier messages would spoil the
        // comparison of the whole list.
        Ask.Asked.clear();
        Ask.Answer = c.Answer;
        EXPECT_EQ(CheckFilePage(c.Action, c.Text, Ask), c.MovesOn);
        // Comparing the complete vector fails on a surplus message as well as on a missing one.
        EXPECT_EQ(Ask.Asked, c.Message.empty() ? std::vector<std::string>{}
                                               : std::vector<std::string>{c.Message});
    }
}

// Yes is given throughout, so both calls get as far as mkdir; the parent exists in the first and
// is missing in the second.
TEST_F(FilePageCheckTest, DestinationFolderIsCreatedOneLevelOnly) {
    Ask.Answer = platform::vbYes;
    EXPECT_TRUE(CheckFilePage("split", PathOf("Split Files"), Ask));
    struct stat info {};
    // Looks at the disk itself, since a true result alone would not show that a folder was made.
    EXPECT_EQ(::stat(PathOf("Split Files").c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));

    Ask.Asked.clear();
    EXPECT_FALSE(CheckFilePage("combine", PathOf("x/y"), Ask));
    // Two messages are due: the offer to create the folder, then the failure report, whose 16 is
    // the critical icon.
    ASSERT_EQ(Ask.Asked.size(), 2u);
    EXPECT_EQ(Ask.Asked[1], "16 " + PathOf("x/y") + "\r\n\r\nThis folder could not be created.");
    EXPECT_THROW(CheckFilePage("about", "x", Ask), platform::ComError);
}

// "a folder" exists but is no file, so Open keeps Next disabled. "nowhere" passes for Combine
// because a missing destination is dealt with later, by the offer in CheckFilePage.
TEST_F(FilePageCheckTest, NextRulesOfTheFilePage) {
    EXPECT_TRUE(FilePageComplete("open", PathOf("list.md5")));
    EXPECT_FALSE(FilePageComplete("open", PathOf("gone.md5")));
    EXPECT_FALSE(FilePageComplete("open", PathOf("a folder")));
    EXPECT_TRUE(FilePageComplete("create", "x"));
    EXPECT_FALSE(FilePageComplete("split", ""));
    EXPECT_TRUE(FilePageComplete("combine", "nowhere"));
}

} // namespace
} // namespace Sumvale::test
