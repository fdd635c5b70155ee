#include <gtest/gtest.h>

#include "sumvale/mainwindow/runs/creation/TreeCollector.h"
#include "sumvale/mainwindow/runs/creation/tests/CreateRunFixture.h"

namespace Sumvale::test {
namespace {

using Strings = std::vector<std::string>;

class CreateTreeRunTest : public CreateRunTest {
protected:
    void SetUp() override {
        CreateRunTest::SetUp();
        Base = PathOf("tree");
        View.Texts[Controls::txtSourceTreeFolder] = Base;
        // Written outside the tree, so that it never lies in a later walk.
        View.Texts[Controls::txtFile] = MakeFolder("out") + "/tree.md5";
    }

    // A tree with hidden items, names that only wildcards tell apart, old checksum files and
    // two levels of folders.
    void MakeTree() {
        for (const char* name :
             {"SONG.Mp3", "song.mp3", "noext", "file1.txt", "file#.txt", "[x", "old.md5", "x.bak",
              ".hidden.txt", ".hiddendir/d.txt", "sub/b.txt", "sub/deeper/c.MP3"})
            WriteFile(std::string("tree/") + name, "x");
    }

    std::string Base;
};

TEST_F(CreateTreeRunTest, WhatTheTreePageAsksForIsCollected) {
    MakeTree();
    const Strings all = {"SONG.Mp3", "[x",       "file#.txt", "file1.txt", "noext",
                         "old.md5",  "song.mp3", "x.bak",     "sub/b.txt", "sub/deeper/c.MP3"};
    const struct {
        std::string Filter;
        bool Hidden;
        bool Exclude;
        std::string ExcludeText;
        Strings Collected;
    } cases[] = {
        {"*", false, false, "*.md5", all},
        {"*.MP3", false, false, "*.md5", {"SONG.Mp3", "song.mp3", "sub/deeper/c.MP3"}},
        {"file#.txt", false, false, "*.md5", {"file1.txt"}},
        {"*",
         true,
         false,
         "*.md5",
         {".hidden.txt", "SONG.Mp3", "[x", "file#.txt", "file1.txt", "noext", "old.md5", "song.mp3",
          "x.bak", ".hiddendir/d.txt", "sub/b.txt", "sub/deeper/c.MP3"}},
        {"*",
         false,
         true,
         "*.md5 ,  *.bak",
         {"SONG.Mp3", "[x", "file#.txt", "file1.txt", "noext", "song.mp3", "sub/b.txt",
          "sub/deeper/c.MP3"}},
        {"*", false, false, "*.md5, *.bak", all}, // the box is not checked
        {"*.txt", false, true, " FILE1.TXT ", {"file#.txt", "sub/b.txt"}},
        // A "[" without its "]" stands for itself, in either box.
        {"[x", false, false, "*.md5", {"[x"}},
        {"*",
         false,
         true,
         "[x,,",
         {"SONG.Mp3", "file#.txt", "file1.txt", "noext", "old.md5", "song.mp3", "x.bak",
          "sub/b.txt", "sub/deeper/c.MP3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Filter + " / " + c.ExcludeText);
        View.Texts[Controls::cboSourceTreeFilter] = c.Filter;
        View.Values[Controls::chkHiddenSubfolders] = c.Hidden;
        View.Values[Controls::chkSourceTreeExclude] = c.Exclude;
        View.Texts[Controls::txtSourceTreeExclude] = c.ExcludeText;
        View.Messages.clear();
        RunCreateTree();
        EXPECT_EQ(State.mastrNames, c.Collected);
        EXPECT_EQ(State.mlngCount, static_cast<std::int32_t>(c.Collected.size()));
        Strings lines;
        for (const std::string& name : c.Collected)
            lines.push_back(name + " " + DigestX);
        EXPECT_EQ(ReadWholeFile(PathOf("out/tree.md5")), OwnLayout(lines));
        ASSERT_EQ(View.Messages.size(), 1u);
        EXPECT_EQ(View.Messages[0].Prompt, PathOf("out/tree.md5") + " was created successfully.");
        ExpectEndOfRun();
    }
}

TEST_F(CreateTreeRunTest, LinksToFoldersAreNotWalked) {
    WriteFile("outside/o.txt", "x");
    WriteFile("tree/real.txt", "x");
    std::filesystem::create_directory_symlink(PathOf("outside"), PathOf("tree/folderlink"));
    std::filesystem::create_symlink(PathOf("outside/o.txt"), PathOf("tree/filelink"));
    RunCreateTree();
    EXPECT_EQ(State.mastrNames, (Strings{"filelink", "real.txt"}));
}

// The whole relative path is the name the line carries: a file whose path would read back as
// another is ignored, with the reason, while the same name below a folder reads back whole.
TEST_F(CreateTreeRunTest, PathsTheLayoutCannotCarryAreIgnoredWithTheReason) {
    for (const char* name : {" lead.txt", "#1 hit.mp3", "a*b.txt", "plain.txt", "sub/ lead.txt",
                             "sub/#1 hit.mp3", "#sub/c.txt"})
        WriteFile(std::string("tree/") + name, "x");
    View.Answers = {6}; // Yes
    RunCreateTree();
    EXPECT_EQ(State.mastrNames, (Strings{" lead.txt", "#1 hit.mp3", "a*b.txt", "plain.txt",
                                         "#sub/c.txt", "sub/ lead.txt", "sub/#1 hit.mp3"}));
    EXPECT_EQ(View.Statuses(), (Strings{"Ignored", "Ignored", "Ignored", "Complete", "Ignored",
                                        "Complete", "Complete"}));
    ASSERT_EQ(View.Messages.size(), 2u);
    EXPECT_NE(View.Messages[0].Prompt.find("At least one file has a name that the chosen layout "
                                           "cannot write so that it reads back as itself."),
              std::string::npos);
    EXPECT_EQ(ReadWholeFile(PathOf("out/tree.md5")),
              OwnLayout({"plain.txt " + DigestX, "sub/ lead.txt " + DigestX,
                         "sub/#1 hit.mp3 " + DigestX}));
}

// The checksum file that is about to be replaced would list itself with its old checksum; other
// checksum files in the tree are files like any other.
TEST_F(CreateTreeRunTest, TheFileBeingReplacedIsLeftOutOfItsOwnTree) {
    WriteFile("tree/a.txt", "x");
    WriteFile("tree/other.md5", "x");
    std::filesystem::create_directory_symlink(PathOf("tree"), PathOf("alias"));
    View.Texts[Controls::txtFile] = "tree.md5";
    RunCreateTree();
    EXPECT_EQ(State.mastrNames, (Strings{"a.txt", "other.md5"}));
    RunCreateTree();
    EXPECT_EQ(State.mastrNames, (Strings{"a.txt", "other.md5"}));
    // The same file by another path.
    View.Texts[Controls::txtFile] = PathOf("alias/tree.md5");
    RunCreateTree();
    EXPECT_EQ(State.mastrNames, (Strings{"a.txt", "other.md5"}));
    EXPECT_EQ(ReadWholeFile(PathOf("tree/tree.md5")),
              OwnLayout({"a.txt " + DigestX, "other.md5 " + DigestX}));
    // A file of that name elsewhere in the tree is another file.
    WriteFile("tree/sub/tree.md5", "x");
    RunCreateTree();
    EXPECT_EQ(State.mastrNames, (Strings{"a.txt", "other.md5", "sub/tree.md5"}));
    // A link in the output's place is replaced, never written through: the checksum file it
    // points to, inside the tree, is left out of the list like the link and stays as it was.
    const std::string pointedTo = OwnLayout({"a.txt " + DigestX});
    WriteFile("tree/sub/tree.md5", pointedTo);
    std::filesystem::remove(PathOf("tree/tree.md5"));
    std::filesystem::create_symlink(PathOf("tree/sub/tree.md5"), PathOf("tree/tree.md5"));
    View.Texts[Controls::txtFile] = "tree.md5";
    RunCreateTree();
    EXPECT_EQ(State.mastrNames, (Strings{"a.txt", "other.md5"}));
    EXPECT_FALSE(std::filesystem::is_symlink(PathOf("tree/tree.md5")));
    EXPECT_EQ(ReadWholeFile(PathOf("tree/tree.md5")),
              OwnLayout({"a.txt " + DigestX, "other.md5 " + DigestX}));
    EXPECT_EQ(ReadWholeFile(PathOf("tree/sub/tree.md5")), pointedTo);
}

// An output inside its own tree is left out of the list, and written over, only when the file
// there is a checksum file (empty, or listing at least one entry); a file of the user's of that
// name would be hashed and then replaced, so the run refuses it before hashing.
TEST_F(CreateTreeRunTest, AnOutputInItsOwnTreeIsLeftOutOnlyWhenItIsAChecksumFile) {
    const std::string checksumFile = "; Generated by Sumvale\r\nold.txt " + DigestX + "\r\n";
    struct Case {
        const char* What;
        const char* Name;
        std::string Bytes;
        bool Replaced;
    };
    const Case cases[] = {
        {"a checksum file", "tree.md5", checksumFile, true},
        {"a checksum file in another layout", "tree.md5", DigestX + " *old.txt\n", true},
        {"an empty file", "tree.md5", "", true},
        {"a text of the user's", "notes.txt", "my notes\r\n" + DigestX + "\r\n", false},
        {"comments only", "tree.md5", "; only a comment\r\n# and another\r\n", false},
        {"binary data", "data.bin", std::string("\0\x01\xff\r\n\x7f", 6), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        std::filesystem::remove_all(Base);
        WriteFile("tree/a.txt", "x");
        WriteFile(std::string("tree/") + c.Name, c.Bytes);
        View.Texts[Controls::txtFile] = c.Name;
        View.Messages.clear();
        RunCreateTree();
        const std::string output = Base + "/" + c.Name;
        if (c.Replaced) {
            EXPECT_EQ(State.mastrNames, (Strings{"a.txt"}));
            EXPECT_EQ(ReadWholeFile(output), OwnLayout({"a.txt " + DigestX}));
            EXPECT_EQ(View.MessageTexts(),
                      (Strings{"64 " + output + " was created successfully."}));
        } else {
            EXPECT_EQ(ReadWholeFile(output), c.Bytes);
            EXPECT_EQ(View.MessageTexts(),
                      (Strings{"48 " + output +
                               "\r\n\r\nThis file is one of the files being hashed and cannot be "
                               "replaced."}));
            EXPECT_EQ(View.Statuses(), (Strings{"Skipped", "Skipped"}));
            EXPECT_EQ(FolderNames("tree"), (Strings{"a.txt", c.Name}));
        }
        ExpectEndOfRun();
    }
}

TEST_F(CreateTreeRunTest, AFolderThatCannotBeListedAsksWhatToDo) {
    MakeTree();
    WriteFile("out/tree.md5", "older");
    const std::string sub = Base + "/sub";
    QvFileSystem::testhooks::FailOpenOf(sub);
    const std::string question =
        sub + "\r\n\r\nThis folder could not be processed. Do you want to retry?";

    View.Answers = {7}; // No: passed over
    RunCreateTree();
    EXPECT_EQ(State.mastrNames, (Strings{"SONG.Mp3", "[x", "file#.txt", "file1.txt", "noext",
                                         "old.md5", "song.mp3", "x.bak"}));
    ASSERT_EQ(View.Messages.size(), 2u);
    EXPECT_EQ(View.Messages[0].Prompt, question);
    EXPECT_EQ(View.Messages[0].Style, 3 | 48);
    EXPECT_FALSE(View.Messages[0].ThroughShowMessage);

    View.Messages.clear();
    View.Answers = {6}; // Yes, once the folder can be read again
    View.OnMessage = [](const RecordedMessage&) { QvFileSystem::testhooks::ClearOpenFaults(); };
    RunCreateTree();
    EXPECT_EQ(State.mastrNames.back(), "sub/deeper/c.MP3");
    EXPECT_EQ(View.Messages.size(), 2u);

    WriteFile("out/tree.md5", "older");
    QvFileSystem::testhooks::FailOpenOf(sub);
    View.OnMessage = {};
    View.Messages.clear();
    View.Answers = {2}; // Cancel: the run ends, nothing written
    RunCreateTree();
    ASSERT_EQ(View.Messages.size(), 2u);
    EXPECT_EQ(View.Messages[1].Prompt, "The path runner was cancelled.");
    EXPECT_EQ(View.Messages[1].Style, 16);
    EXPECT_FALSE(View.Messages[1].ThroughShowMessage);
    EXPECT_TRUE(View.Rows.empty());
    EXPECT_EQ(ReadWholeFile(PathOf("out/tree.md5")), "older");
    ExpectEndOfRun();
}

TEST_F(CreateTreeRunTest, AHiddenFolderThatCannotBeListedIsPassedOverSilently) {
    MakeTree();
    QvFileSystem::testhooks::FailOpenOf(Base + "/.hiddendir");
    RunCreateTree();
    ASSERT_EQ(View.Messages.size(), 1u);
    EXPECT_EQ(View.Messages[0].Prompt, PathOf("out/tree.md5") + " was created successfully.");
}

TEST_F(CreateTreeRunTest, AFolderThatVanishesDuringTheWalk) {
    MakeTree();
    auto runner = std::make_shared<QvFileSystem::PathRunner>();
    // Connected first, so it runs before the collector: the subfolder goes once its parent is
    // listed.
    runner->ProcessFolder.Connect([this](const std::shared_ptr<QvFileSystem::PathListItems>&,
                                         const std::string&, const std::string& RelativePath,
                                         QvFileSystem::QvAttributeConstants, std::int32_t,
                                         QvFileSystem::QvPathRunnerContinuationConstants&) {
        if (RelativePath.empty())
            std::filesystem::remove_all(Base + "/sub");
    });
    Strings names;
    TreeCollector collector({"*", false, false, {}, {}}, View, names);
    collector.Attach(*runner);
    View.Answers = {7};
    EXPECT_EQ(runner->Start(platform::Variant(Base)), QvFileSystem::qvfsPathRunnerResultOkay);
    ASSERT_EQ(View.Messages.size(), 1u);
    EXPECT_EQ(View.Messages[0].Prompt,
              Base + "/sub\r\n\r\nThis folder could not be processed. Do you want to retry?");
    EXPECT_EQ(names.back(), "x.bak");
}

TEST_F(CreateTreeRunTest, AHiddenBaseFolderOrNoMatchGivesAnEmptyFile) {
    WriteFile(".base/a.txt", "x");
    View.Texts[Controls::txtSourceTreeFolder] = PathOf(".base");
    RunCreateTree();
    EXPECT_TRUE(State.mastrNames.empty());
    EXPECT_EQ(ReadWholeFile(PathOf("out/tree.md5")), OwnLayout({}));
    EXPECT_EQ(View.Messages.back().Prompt, PathOf("out/tree.md5") + " was created successfully.");

    View.Texts[Controls::txtSourceTreeFolder] = PathOf(".base");
    View.Values[Controls::chkHiddenSubfolders] = true;
    View.Texts[Controls::cboSourceTreeFilter] = "*.none";
    RunCreateTree();
    EXPECT_TRUE(State.mastrNames.empty());
    EXPECT_EQ(ReadWholeFile(PathOf("out/tree.md5")), OwnLayout({}));
}

// Where the tree run differs from the Create run: the colour of declined rows, the failure
// sentence, and the all-perfect icons only once the file is written.
TEST_F(CreateTreeRunTest, DifferencesFromTheCreateRun) {
    WriteFile("tree/a.txt", "x");
    WriteFile("tree/b.txt", "x");
    View.Items = {{"a.txt", {}, true}, {"b.txt", {}, true}};
    View.Folder = Base;
    for (std::string_view run : {RunKey::Create, RunKey::CreateTree}) {
        SCOPED_TRACE(run);
        const bool tree = run == RunKey::CreateTree;

        // A name that no checksum file can carry is ignored.
        WriteFile("tree/c\nd.txt", "x");
        View.Items.push_back({"c\nd.txt", {}, true});
        View.Messages.clear();
        View.Answers = {7};
        Start(run);
        EXPECT_EQ(View.Statuses(), (Strings{"Skipped", "Skipped", "Ignored"}));
        EXPECT_EQ(View.Rows[0].Color, tree ? DarkCyan : Blue);
        std::filesystem::remove(PathOf("tree/c\nd.txt"));
        View.Items.pop_back();

        QvFileSystem::testhooks::FailOpenOf(Base + "/b.txt");
        View.Messages.clear();
        Start(run);
        ASSERT_EQ(View.Messages.size(), 1u);
        const std::string& failure = View.Messages[0].Prompt;
        EXPECT_NE(failure.find(tree ? "some other error occurred .\r\n"
                                    : "some other error occurred.\r\n"),
                  std::string::npos)
            << failure;
        QvFileSystem::testhooks::ClearOpenFaults();

        testhooks::FailWholeFile(testhooks::WholeFileFault::Create);
        View.Messages.clear();
        View.Answers = {2};
        Strings iconsAtQuestion;
        View.OnMessage = [&](const RecordedMessage&) {
            if (iconsAtQuestion.empty())
                iconsAtQuestion = View.Icons();
        };
        Start(run);
        EXPECT_EQ(iconsAtQuestion,
                  tree ? (Strings{"perfect", "perfect"}) : (Strings{"perfectall", "perfectall"}));
        EXPECT_EQ(View.Icons(), iconsAtQuestion);
        testhooks::ClearWholeFileFaults();
        View.OnMessage = {};

        View.Messages.clear();
        Start(run);
        EXPECT_EQ(View.Icons(), (Strings{"perfectall", "perfectall"}));
        EXPECT_EQ(ReadWholeFile(PathOf("out/tree.md5")),
                  OwnLayout({"a.txt " + DigestX, "b.txt " + DigestX}));
    }
}

TEST(TreePatternsTest, ExcludeTextIsSplitAtCommas) {
    EXPECT_EQ(SplitExcludePatterns("*.md5, *.bak"), (Strings{"*.md5", "*.bak"}));
    EXPECT_EQ(SplitExcludePatterns(""), (Strings{""}));
    EXPECT_EQ(SplitExcludePatterns(" a ,,b,"), (Strings{"a", "", "b", ""}));
}

} // namespace
} // namespace Sumvale::test
