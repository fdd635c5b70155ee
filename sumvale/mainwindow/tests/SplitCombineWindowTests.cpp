
/*
 * Splits and combines files by working the real window's pages as a user would. The fixture writes
 * two files and starts the window on their folder; a helper then leads from the action page over
 * the source and file pages to the split settings, where the tests begin. Two tests check how that
 * page's fields depend on each other, and the third splits a file, combines the pieces and
 * compares the bytes. Answers to boxes and to the name prompt are arranged before the press that
 * brings them up, because the press returns only after they are given.
 */
#include <QTimer>

#include "sumvale/dialogs/frmSaveAs.h"
#include "sumvale/mainwindow/tests/MainWindowFixture.h"
#include "sumvale/model/tests/CountFormats.h"

namespace Sumvale::test {
namespace {

using platform::ui::vbYes;

// Repeatable content whose bytes depend on their position. i * 13 alone would repeat after 256
// bytes; i / 253 adds one more every 253 bytes and shifts the cycle. At i = 253 the sum is 3289 +
// 1 = 3290, which is stored as 218 instead of 217. Pieces joined in the wrong order therefore show
// up in the comparison.
std::string Pattern(std::size_t Length) {
    std::string bytes(Length, '\0');
    for (std::size_t i = 0; i < Length; ++i)
        bytes[i] = static_cast<char>(i * 13 + i / 253);
    return bytes;
}

class SplitCombineWindowTest : public MainWindowTest {
protected:
    // The files are written before SetSourceFolder, so that the source list has them when it is
    // filled.
    void SetUp() override {
        MainWindowTest::SetUp();
        WriteFile("movie.avi", Pattern(100000));
        WriteFile("other.bin", "other");
        ASSERT_TRUE(Start());
        ASSERT_TRUE(Window->SetSourceFolder(mFolder));
    }

    // Sets the state of every item, so an earlier selection is dropped as well. A name that is not
    // in the list leaves nothing selected.
    void SelectOnly(const std::string& Name) {
        const std::vector<std::string> names = Window->SourceItemTexts();
        for (std::size_t i = 0; i < names.size(); ++i)
            Window->SetSourceItemSelected(static_cast<int>(i), names[i] == Name);
    }

    // From the action page to the split-settings page with one file chosen.
    void ToSplitSettings(const std::string& File) {
        Window->optActionSplit->click();
        Press(Window->cmdNext);
        SelectOnly(File);
        Press(Window->cmdNext);
        ASSERT_EQ(Step(), "file");
        Boxes.QueueAnswers({vbYes}); // create the destination folder
        Press(Window->cmdNext);
        ASSERT_EQ(Step(), "splitsettings");
    }

    std::string ReadBack() const {
        return Window->lblSplitSettingsSizeTrailing->text().toStdString();
    }

    // Being a member, it exists before SetUp starts the window and lasts until the test ends. The
    // expected texts, such as "15,000,000", rely on comma grouping.
    const CommaGroupedCounts mCounts;
};

TEST_F(SplitCombineWindowTest, TheSplitSettingsPageFollowsItsSettings) {
    ToSplitSettings("movie.avi");
    EXPECT_EQ(Window->txtSplitSettingsPrefix->text().toStdString(), "movie.avi");
    EXPECT_FALSE(Window->txtSplitSettingsPrefix->isReadOnly());
    // The units are decimal: the preset 15 MB is 15 x 1,000,000 bytes, and 2 GB below is 2 x
    // 1,000,000,000.
    EXPECT_EQ(ReadBack(), "(15,000,000 byte(s).)");
    EXPECT_TRUE(Window->cmdNext->Enabled());

    Window->cboSplitSettingsSize->setEditText(QStringLiteral("0"));
    EXPECT_EQ(ReadBack(), "(Invalid value specified.)");
    EXPECT_FALSE(Window->cmdNext->Enabled());
    Window->cboSplitSettingsSize->setEditText(QStringLiteral("2 GB"));
    EXPECT_EQ(ReadBack(), "(2,000,000,000 byte(s).)");
    EXPECT_TRUE(Window->cmdNext->Enabled());

    // The size is valid here (2 GB), so the prefix alone turns Next off: nothing, blanks, a path
    // separator and the parent folder's name are all refused.
    for (const char* prefix : {"", "   ", "a/b", ".."}) {
        Window->txtSplitSettingsPrefix->setText(QString::fromUtf8(prefix));
        EXPECT_FALSE(Window->cmdNext->Enabled()) << '"' << prefix << '"';
    }
    // A valid prefix again, so that the next check of Next depends on the size alone.
    Window->txtSplitSettingsPrefix->setText(QStringLiteral("Part"));
    EXPECT_TRUE(Window->cmdNext->Enabled());

    // The pieces option greys the size, whatever it holds, and Next no longer depends on it.
    Window->cboSplitSettingsSize->setEditText(QStringLiteral("abc"));
    EXPECT_FALSE(Window->cmdNext->Enabled());
    Window->optSplitSettingsPieces->click();
    EXPECT_TRUE(Window->cmdNext->Enabled());
    EXPECT_FALSE(Window->cboSplitSettingsSize->isEnabled());
    EXPECT_TRUE(Window->cboSplitSettingsPieces->isEnabled());
    // The greyed size box keeps its invalid text and its message, although Next now ignores both.
    EXPECT_EQ(ReadBack(), "(Invalid value specified.)");

    // Two files lock the prefix box on "*".
    Press(Window->cmdBack);
    // Back goes from the settings over the file page to the source page. No answer is queued for
    // the way forward again, as the destination folder was created the first time.
    Press(Window->cmdBack);
    Window->SetSourceItemSelected(0, true);
    Window->SetSourceItemSelected(1, true);
    Press(Window->cmdNext);
    Press(Window->cmdNext);
    ASSERT_EQ(Step(), "splitsettings");
    EXPECT_EQ(Window->txtSplitSettingsPrefix->text().toStdString(), "*");
    EXPECT_TRUE(Window->txtSplitSettingsPrefix->isReadOnly());
    // The locked "*" passes as a prefix, and the pieces option is still chosen, so the "abc" left
    // in the size box does not matter.
    EXPECT_TRUE(Window->cmdNext->Enabled());
}

TEST_F(SplitCombineWindowTest, EveryWayOfChoosingAnOptionSwitchesTheLists) {
    ToSplitSettings("movie.avi");
    // Exactly one of the two lists may be enabled at a time. Each step below starts from the
    // opposite state, so a way of choosing that the window missed would leave the lists as they
    // were and fail here.
    const auto expectPieces = [this](bool Pieces) {
        EXPECT_EQ(Window->cboSplitSettingsPieces->isEnabled(), Pieces);
        EXPECT_EQ(Window->cboSplitSettingsSize->isEnabled(), !Pieces);
    };
    expectPieces(false);
    // Checking without a click is what the accessibility interface's Toggle does.
    Window->optSplitSettingsPieces->setChecked(true);
    expectPieces(true);
    Window->optSplitSettingsSize->setChecked(true);
    expectPieces(false);
    Window->optSplitSettingsPieces->click();
    expectPieces(true);
    QTest::keyClick(Window->optSplitSettingsSize, Qt::Key_Space);
    expectPieces(false);
}

// A round trip: 100,000 bytes are split into three pieces, a second set is laid beside them by
// hand, and both sets are combined in one run.
TEST_F(SplitCombineWindowTest, AFileSplitInTheWindowIsCombinedBackInTheWindow) {
    ToSplitSettings("movie.avi");
    Window->optSplitSettingsPieces->click();
    Window->cboSplitSettingsPieces->setCurrentIndex(2); // 3 pieces
    // The comparison below expects one message in total, so whatever was recorded on the way here
    // has to go first.
    ClearMessages();
    Press(Window->cmdNext);
    ASSERT_EQ(Step(), "progress");
    EXPECT_EQ(Messages(), std::vector<std::string>{"64 Split complete."});
    EXPECT_EQ(Window->Result(0),
              (ResultRow{"movie.avi", "Complete", "100,000", "perfectall", 0xCD4E00, true}));
    EXPECT_EQ(StepCaption(), "Complete.");
    EXPECT_EQ(Window->cmdClose->Caption(), "Close");
    EXPECT_TRUE(Window->cmdBack->Enabled());
    const std::string pieces = PathOf("Split Files");
    for (const char* name :
         {"movie.avi.000", "movie.avi.001", "movie.avi.002", "movie.avi.md5", "movie.avi.bat"})
        EXPECT_TRUE(std::filesystem::exists(pieces + "/" + name)) << name;

    // A second set without a recorded name, in a layout of another tool.
    WriteFile("Split Files/plain.md5", "D41D8CD98F00B204E9800998ECF8427E *nothing.000\r\n");
    // The piece is empty, so the file combined from it must be empty too, which the read of
    // empty.bin checks at the end.
    WriteFile("Split Files/nothing.000", "");
    // The real prompt asks for its name; the user types one and presses OK.
    std::string asked;
    // A named std::function, because the lambda passes itself to the timer again. While the active
    // modal widget is missing or is some other dialog, it tries again after 10 ms. It captures
    // locals by reference, which works because it runs inside the Press that starts the combine.
    std::function<void()> answer = [&] {
        auto* prompt = dynamic_cast<frmSaveAs*>(QApplication::activeModalWidget());
        if (!prompt) {
            QTimer::singleShot(10, answer);
            return;
        }
        // Read before SetSaveName, which replaces the suggested name.
        asked = prompt->Prompt() + "|" + prompt->SaveName() + "|" + prompt->DestinationFolder();
        prompt->SetSaveName("empty.bin");
        prompt->cmdOK->Click();
    };
    // Set before the combine starts: the prompt is modal, so nothing after that Press could answer
    // it.
    QTimer::singleShot(0, answer);

    Window->ActivateStep("action");
    Window->optActionCombine->click();
    Press(Window->cmdNext);
    ASSERT_TRUE(Window->SetSourceFolder(pieces));
    ASSERT_EQ(SelectedFiles(), std::vector<std::string>{"movie.avi"}); // the tagged set
    // The second set is added by hand. SelectOnly would not do here, as it would deselect
    // movie.avi.
    const std::vector<std::string> names = Window->SourceItemTexts();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == "plain.md5")
            Window->SetSourceItemSelected(static_cast<int>(i), true);
    Press(Window->cmdNext);
    ASSERT_EQ(Window->txtFile->text().toStdString(), pieces + "/Combined Files");
    Boxes.QueueAnswers({vbYes});
    ClearMessages();
    Press(Window->cmdNext);
    ASSERT_EQ(Step(), "progress");
    // The question about the new folder comes after ClearMessages and is recorded too, so only the
    // last message is compared.
    EXPECT_EQ(Messages().back(), "64 Combine complete.");
    // The prompt names the checksum file and suggests its name without the extension: plain.md5
    // gives "plain".
    EXPECT_EQ(asked,
              "Save referenced file(s) in plain.md5 as:|plain|" + pieces + "/Combined Files");
    EXPECT_EQ(ReadWholeFile(pieces + "/Combined Files/movie.avi"), Pattern(100000));
    EXPECT_EQ(ReadWholeFile(pieces + "/Combined Files/empty.bin"), "");
    // The second row carries the name typed into the prompt, not that of the checksum file or its
    // piece.
    EXPECT_EQ(Window->Result(1).File, "empty.bin");
    EXPECT_EQ(Window->Result(1).IconKey, "perfectall");
    EXPECT_FALSE(Window->State().Busy);
}

} // namespace
} // namespace Sumvale::test
