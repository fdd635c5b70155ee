/*
 * Drives the real main window through its create actions, from the action page to the checksum
 * file on disk. Most tests reach the file page through ToTreeFilePage, which fills in the source
 * folder the way a user does. Pressing Next on that page carries out the whole run before Press
 * returns, so the results list, the messages and the written file can be read straight after it.
 * What happens during a run has to be caught from inside, by a message box watcher or a timer set
 * beforehand.
 */
#include <QProgressBar>
#include <QTimer>

#include "sumvale/mainwindow/tests/MainWindowFixture.h"

namespace Sumvale::test {
namespace {

using Strings = std::vector<std::string>;

class CreateWindowTest : public MainWindowTest {
protected:
    // The base part comes first because it forgets the saved settings, and the window has to load
    // with none left from an earlier test.
    void SetUp() override {
        MainWindowTest::SetUp();
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use Window without checking it.
        ASSERT_TRUE(Start());
    }

    // Create Tree up to its file page, on the folder given.
    void ToTreeFilePage(const std::string& Folder) {
        Window->optActionCreateTree->click();
        Press(Window->cmdNext);
        ASSERT_EQ(Step(), "sourcetree");
        // The keystrokes add to what the box holds, so it has to be empty here. The folder must
        // exist, or Next stays disabled and Press fails.
        QTest::keyClicks(Window->txtSourceTreeFolder, QString::fromStdString(Folder));
        Press(Window->cmdNext);
        ASSERT_EQ(Step(), "file");
    }

    // One column of the results list: "file", "status" or "size".
    Strings ResultTexts(std::string ResultRow::*Column) const {
        // The pointer to member picks the column, so one loop serves all of them and keeps the
        // order of the rows.
        Strings texts;
        for (std::int32_t i = 0; i < Window->ResultCount(); ++i)
            texts.push_back(Window->Result(i).*Column);
        return texts;
    }
};

TEST_F(CreateWindowTest, TheTreePageGoesOnOnlyWithAnExistingFolder) {
    WriteFile("Data/a.txt");
    Window->optActionCreateTree->click();
    Press(Window->cmdNext);
    EXPECT_FALSE(Window->cmdNext->Enabled());
    // The keystroke that completes the folder's name enables Next; a later one disables it.
    const std::string folder = PathOf("Data");
    // The cut at eight characters works as long as that first part of the path names no existing
    // folder by itself.
    QTest::keyClicks(Window->txtSourceTreeFolder, QString::fromStdString(folder.substr(0, 8)));
    EXPECT_FALSE(Window->cmdNext->Enabled());
    QTest::keyClicks(Window->txtSourceTreeFolder, QString::fromStdString(folder.substr(8)));
    EXPECT_TRUE(Window->cmdNext->Enabled());
    // The box now ends in "Datax", which does not exist, so Next follows every change and not only
    // the first good one.
    QTest::keyClicks(Window->txtSourceTreeFolder, QStringLiteral("x"));
    EXPECT_FALSE(Window->cmdNext->Enabled());

    // The browse button: a chosen folder replaces the text, a cancelled browser changes nothing.
    Folders.SetFolder(folder);
    Press(Window->cmdSourceTreeFolderBrowse);
    EXPECT_EQ(Window->txtSourceTreeFolder->text().toStdString(), folder);
    EXPECT_TRUE(Window->cmdNext->Enabled());
    Folders.SetFolder({});
    Press(Window->cmdSourceTreeFolderBrowse);
    EXPECT_EQ(Window->txtSourceTreeFolder->text().toStdString(), folder);
    // The cancelled browser counts as a request too, hence two. The check also guards the index
    // below.
    ASSERT_EQ(Folders.Requests().size(), 2u);
    EXPECT_EQ(Folders.Requests()[0].Title, "Specify the source folder:");
    EXPECT_TRUE(Window->tryMain().Enabled());
}

TEST_F(CreateWindowTest, TheExcludeBoxFollowsItsCheckBox) {
    EXPECT_FALSE(Window->txtSourceTreeExclude->isEnabled());
    Window->chkSourceTreeExclude->click();
    EXPECT_TRUE(Window->txtSourceTreeExclude->isEnabled());
    // The pattern is typed once and then the check box is cleared and set again: disabling the box
    // must not empty it.
    Window->txtSourceTreeExclude->setText(QStringLiteral("*.bak"));
    Window->chkSourceTreeExclude->click();
    EXPECT_FALSE(Window->txtSourceTreeExclude->isEnabled());
    EXPECT_EQ(Window->txtSourceTreeExclude->text().toStdString(), "*.bak");
    Window->chkSourceTreeExclude->click();
    EXPECT_TRUE(Window->txtSourceTreeExclude->isEnabled());
    EXPECT_EQ(Window->txtSourceTreeExclude->text().toStdString(), "*.bak");
}

TEST_F(CreateWindowTest, TheFilePageProposesANameEveryTimeItIsShown) {
    WriteFile("DATA/a.txt");
    ToTreeFilePage(PathOf("DATA"));
    // The name comes from the folder, and the extension follows its case: "DATA" gives "DATA.MD5",
    // while "tree" in a later test gives "tree.md5".
    EXPECT_EQ(Window->txtFile->text().toStdString(), "DATA.MD5");
    Window->txtFile->setText(QStringLiteral("typed.md5"));
    Press(Window->cmdBack);
    Press(Window->cmdNext);
    EXPECT_EQ(Window->txtFile->text().toStdString(), "DATA.MD5");

    WriteFile("music/a.txt");
    WriteFile("music/A.doc");
    // The first Back leads to the folder page and the second to the action page, where the other
    // create action can be chosen.
    Press(Window->cmdBack);
    Press(Window->cmdBack);
    Window->optActionCreate->click();
    Press(Window->cmdNext);
    ASSERT_TRUE(Window->SetSourceFolder(PathOf("music")));
    Window->ChooseSourceFilterEntry(1); // Select All
    Press(Window->cmdNext);
    EXPECT_EQ(Window->txtFile->text().toStdString(), "a.md5"); // "A.doc" sorts before "a.txt"
}

TEST_F(CreateWindowTest, TheOutputStyleSwitchesTheCommentOptions) {
    WriteFile("tree/a.txt");
    ToTreeFilePage(PathOf("tree"));
    Window->txtFileComment->setPlainText(QStringLiteral("kept"));
    auto choose = [this](const char* style) {
        Window->cboCompatibleWith->setCurrentIndex(
            Window->cboCompatibleWith->findText(QString::fromUtf8(style)));
    };
    // This style only disables the comment options. The tick and the text stay, so that choosing
    // another style brings them back unchanged.
    choose("GPG");
    EXPECT_FALSE(Window->txtFileComment->isEnabled());
    EXPECT_FALSE(Window->chkFileInformation->isEnabled());
    EXPECT_FALSE(Window->chkGenerateBatchFiles->isEnabled());
    EXPECT_TRUE(Window->chkFileInformation->isChecked());
    EXPECT_EQ(Window->txtFileComment->toPlainText().toStdString(), "kept");
    EXPECT_EQ(Window->txtFileComment->styleSheet().contains(QStringLiteral("#00ffff")), false);
    choose("UNIX Compatible");
    EXPECT_TRUE(Window->txtFileComment->isEnabled());
    EXPECT_TRUE(Window->chkFileInformation->isEnabled());
    EXPECT_TRUE(Window->chkGenerateBatchFiles->isEnabled());
    EXPECT_TRUE(Window->txtFileComment->styleSheet().contains(
        QStringLiteral("color: #00ffff; background: #000000")));
    EXPECT_EQ(Window->txtFileComment->toPlainText().toStdString(), "kept");
}

TEST_F(CreateWindowTest, ATreeRunShowsItsFilesAndWritesTheChecksumFile) {
    WriteFile("tree/a.txt", "abc");
    WriteFile("tree/sub/b b.txt", "x");
    ToTreeFilePage(PathOf("tree"));
    Window->cboCompatibleWith->setCurrentIndex(2); // MD5summer
    Press(Window->cmdNext);
    EXPECT_EQ(Step(), "progress");
    // The sums are those of "abc" and "x", the contents written above. The file in the subfolder
    // is listed relative to the tree, with a forward slash and its blank kept.
    EXPECT_EQ(ReadWholeFile(PathOf("tree/tree.md5")),
              "900150983cd24fb0d6963f7d28e17f72 *a.txt\r\n"
              "9dd4e461268c8034f5c8564e155c67a6 *sub/b b.txt\r\n");
    EXPECT_EQ(ResultTexts(&ResultRow::File), (Strings{"a.txt", "sub/b b.txt"}));
    EXPECT_EQ(ResultTexts(&ResultRow::Status), (Strings{"Complete", "Complete"}));
    EXPECT_EQ(ResultTexts(&ResultRow::Size), (Strings{"3", "1"}));
    EXPECT_EQ(Window->Result(1).IconKey, "perfectall");
    EXPECT_EQ(Messages(),
              (Strings{"64 " + PathOf("tree/tree.md5") + " was created successfully."}));
    EXPECT_EQ(StepCaption(), "Complete.");
    EXPECT_EQ(Window->cmdClose->Caption(), "Close");
    EXPECT_TRUE(Window->cmdBack->Enabled());
    EXPECT_EQ(Window->pbrProgressAll->value(), 100);
    EXPECT_FALSE(Window->State().Busy);
    EXPECT_TRUE(Window->tryMain().Enabled());
}

// The window shows the bars' values when messages pass, at most once a frame; the closing
// message still finds them where the run left them, not where the last pass did.
TEST_F(CreateWindowTest, TheBarsStandFullWhenTheClosingMessageShows) {
    WriteFile("tree/a.txt", std::string(3 * 65536 + 5, 'a'));
    WriteFile("tree/b.txt", "b");
    ToTreeFilePage(PathOf("tree"));
    std::vector<int> bars;
    // The watcher runs while the message box is being asked for, before Press returns. Reading the
    // bars after Press would not show what stood behind the message.
    Boxes.SetWatcher([&](const platform::ui::MessageRequest&) {
        bars = {Window->pbrProgressCurrent->value(), Window->pbrProgressAll->value()};
    });
    Press(Window->cmdNext);
    // Exactly one message means that the watcher ran once, so the values in bars belong to the
    // closing message.
    ASSERT_EQ(Messages(),
              (Strings{"64 " + PathOf("tree/tree.md5") + " was created successfully."}));
    EXPECT_EQ(bars, (std::vector<int>{100, 100}));
}

// A Close click that the window hears while the run lets messages through before its first file
// cancels the run, as one heard during a file does.
TEST_F(CreateWindowTest, CloseBeforeTheFirstFileCancels) {
    WriteFile("tree/a.txt", "abc");
    const std::string older =
        "a.txt 00000000000000000000000000000000\r\n"; // an older checksum file
    // The older file is there to show that a cancelled run leaves the existing list as it was,
    // byte for byte.
    WriteFile("tree/tree.md5", older);
    ToTreeFilePage(PathOf("tree"));
    std::string caption;
    // A zero timer fires when events are next processed. Nothing does that before the run started
    // by the Press below, so the click lands inside the run.
    QTimer::singleShot(0, Window.get(), [&] {
        // The caption is noted before the click, while the button still offers to cancel.
        caption = Window->cmdClose->Caption();
        Press(Window->cmdClose);
    });
    Press(Window->cmdNext);
    EXPECT_EQ(caption, "Cancel");
    EXPECT_EQ(ResultTexts(&ResultRow::Status), (Strings{"Cancelled"}));
    EXPECT_EQ(ReadWholeFile(PathOf("tree/tree.md5")), older);
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(Window->isVisible()); // the click cancelled the run, it did not close the window
    EXPECT_FALSE(Window->State().Busy);
}

} // namespace
} // namespace Sumvale::test
