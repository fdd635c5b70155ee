/*
 * Drives the save name prompt as a user would, with typed keys, clicks, focus changes and the
 * close box, and then reads its answer. The prompt switches the tray icon off from its
 * construction on, and the earlier state has to come back when it closes or is destroyed.
 * Overwrite questions are answered from the fixture's queue and recorded in its messages, and the
 * files they ask about lie in a temporary folder.
 */
#include <filesystem>
#include <fstream>

#include <QLabel>
#include <QLineEdit>

#include "platform/testing/TemporaryFolder.h"
#include "sumvale/dialogs/DialogControls.h"
#include "sumvale/dialogs/frmSaveAs.h"
#include "sumvale/dialogs/tests/DialogFixture.h"

using namespace Sumvale;
using namespace Sumvale::test;
using platform::ui::vbNo;
using platform::ui::vbYes;

namespace {

class SaveAsTest : public DialogTest {
protected:
    // Loads a prompt for a set that names no file, as the combine run does.
    void Prepare(frmSaveAs& prompt, const std::string& name) {
        prompt.SetPrompt("Enter a name for the combined file:");
        prompt.SetNote("The MD5 file \"pieces.md5\" does not say which file was split.");
        prompt.SetDestinationFolder(mFolder);
        prompt.SetSaveName(name);
    }

    // Types the text into the box as the user would.
    static void Type(frmSaveAs& prompt, const QString& text) {
        // Cleared first, because typed keys would otherwise join the text that is already there.
        prompt.txtSaveName->clear();
        QTest::keyClicks(prompt.txtSaveName, text);
    }

    // Declared before mFolder, which reads its path: members are initialised in the order of their
    // declaration.
    platform::testing::TemporaryFolder mTemporary;
    const std::string mFolder = mTemporary.Path();
};

} // namespace

TEST_F(SaveAsTest, LoadsWithItsAnswerCancelledItsTextsAndTheTrayIconIgnoringClicks) {
    main.tryMain().SetEnabled(true);
    frmSaveAs prompt;
    // The prompt has not been shown yet, so construction alone must switch the icon off.
    EXPECT_FALSE(main.tryMain().Enabled());
    EXPECT_EQ(prompt.windowTitle(), "Save Name");
    EXPECT_EQ(prompt.size(), QSize(472, 216));
    // Cancelled is the starting answer, which closing the box without a choice then leaves in
    // place.
    EXPECT_TRUE(prompt.Cancelled());
    EXPECT_FALSE(prompt.SkipCurrent());
    EXPECT_FALSE(prompt.SkipAll());
    EXPECT_EQ(prompt.Prompt(), "(Name)");
    EXPECT_EQ(prompt.Note(), "(Note)");
    EXPECT_EQ(prompt.SaveName(), "");
    EXPECT_EQ(prompt.DestinationFolder(), "");
    // The name is still empty and an empty name is not accepted, so OK starts disabled.
    EXPECT_FALSE(prompt.cmdOK->Enabled());
    EXPECT_EQ(prompt.txtSaveName->geometry(), QRect(48, 24, 305, 19));
    EXPECT_EQ(prompt.lblNote->geometry(), QRect(8, 56, 343, 93));
    struct Button {
        QvInterface::Button* Control;
        const char* Caption;
        int Top;
    } buttons[] = {{prompt.cmdOK, "OK", 8},
                   {prompt.cmdCancel, "Cancel", 40},
                   {prompt.cmdSkipCurrent, "&Skip", 80},
                   {prompt.cmdSkipAll, "Skip &All", 112}};
    // The four buttons share the left edge 376 and the size 81 by 25; only the caption and the top
    // differ.
    for (const Button& button : buttons) {
        EXPECT_EQ(button.Control->Caption(), button.Caption);
        EXPECT_EQ(button.Control->geometry(), QRect(376, button.Top, 81, 25));
        EXPECT_EQ(button.Control->Style(), QvInterface::qviButtonStyleClean);
    }
    EXPECT_EQ(prompt.lblWarning->text(),
              "Warning: It seems that the MD5 file selected for combining wasn't created with "
              "Sumvale and the combined file will most probably be unusable.");
    EXPECT_TRUE(prompt.lblWarning->font().bold());
    EXPECT_EQ(prompt.lblWarning->pos(), QPoint(8, 176));
    // The label starts at y 176 in a prompt 216 high, so the wrapped bold text has about 40 pixels
    // to fit in.
    EXPECT_LE(prompt.lblWarning->geometry().bottom(), prompt.height());
}

TEST_F(SaveAsTest, OkIsEnabledOnlyForAPlainNameWhetherTypedOrSet) {
    frmSaveAs prompt;
    struct Case {
        QString Text;
        bool Enabled;
    } cases[] = {
        {"joined.bin", true}, {"  joined file.bin ", true}, {"", false},   {"   ", false},
        {"a\\b.bin", false},  {"sub/joined.bin", false},    {"..", false}, {" . ", false},
        {"..x", true},
    };
    // Each text goes in twice, typed and then set, so that both routes are seen to update OK. The
    // name is judged without its outer blanks: " . " is refused as ".", while "..x" merely begins
    // with dots and passes.
    for (const Case& c : cases) {
        Type(prompt, c.Text);
        EXPECT_EQ(prompt.cmdOK->Enabled(), c.Enabled) << c.Text.toStdString();
        prompt.SetSaveName(c.Text.toStdString());
        EXPECT_EQ(prompt.cmdOK->Enabled(), c.Enabled) << c.Text.toStdString();
    }
    // The length 3 is needed because a string built from the literal alone would stop at the zero
    // byte and become "a", which is an acceptable name.
    prompt.SetSaveName(std::string("a\0b", 3));
    EXPECT_FALSE(prompt.cmdOK->Enabled());
    // The other answers stay available.
    EXPECT_TRUE(prompt.cmdCancel->Enabled());
    EXPECT_TRUE(prompt.cmdSkipCurrent->Enabled());
    EXPECT_TRUE(prompt.cmdSkipAll->Enabled());
}

TEST_F(SaveAsTest, TheNameLosesItsBlanksWhenTheBoxLosesTheFocusAndOnOk) {
    frmSaveAs prompt;
    Prepare(prompt, {});
    ShowAndDo(prompt, [&] {
        // The box must hold the focus before it can lose it; moving the focus to Cancel is then
        // what trims the name.
        prompt.txtSaveName->setFocus();
        Type(prompt, "  first name.bin  ");
        prompt.cmdCancel->setFocus();
        EXPECT_EQ(prompt.SaveName(), "first name.bin");
        prompt.txtSaveName->setFocus();
        // Coming back selects the whole name, so that new typing replaces it.
        EXPECT_EQ(prompt.txtSaveName->selectedText(), "first name.bin");
        Type(prompt, "  second.bin ");
        // Calling the handler directly leaves the focus in the name box, so OK itself has to trim
        // "  second.bin " to "second.bin".
        prompt.cmdOK->OnMnemonic(13); // OK without the box losing the focus first
    });
    EXPECT_FALSE(prompt.Cancelled());
    EXPECT_EQ(prompt.SaveName(), "second.bin");
    EXPECT_TRUE(messages.empty()); // no such file: nothing to ask
}

TEST_F(SaveAsTest, AnExistingFileIsOverwrittenOnlyWhenTheUserSaysYes) {
    // The unnamed stream is destroyed at the end of the statement, so the file is written and
    // closed before the prompt looks for it.
    std::ofstream(mFolder + "/joined file.bin") << "old";
    frmSaveAs prompt;
    Prepare(prompt, "joined file.bin");
    // The first click on OK gets No, and the prompt stays open and still counts as cancelled; the
    // second gets Yes and closes it.
    boxes.QueueAnswers({vbNo, vbYes});
    // The prompt's constructor has already switched the icon off. Turned on here, it must be off
    // again by the time the question is up.
    main.tryMain().SetEnabled(true);
    ShowAndDo(prompt, [&] {
        Click(prompt.cmdOK);
        EXPECT_TRUE(prompt.isVisible());
        EXPECT_TRUE(prompt.Cancelled());
        EXPECT_EQ(prompt.SaveName(), "joined file.bin");
        Click(prompt.cmdOK);
    });
    EXPECT_FALSE(prompt.Cancelled());
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].Prompt, "\"" + mFolder +
                                      "/joined file.bin\"\r\n\r\nThis file already exists. Do you "
                                      "want to overwrite it?");
    EXPECT_EQ(messages[0].Style, platform::ui::vbYesNo | platform::ui::vbInformation);
    EXPECT_EQ(messages[0].Title, "Sumvale");
    EXPECT_FALSE(trayDuringMessages[0]);
    EXPECT_TRUE(main.tryMain().Enabled()); // given back when the prompt closed
}

TEST_F(SaveAsTest, WithoutADestinationFolderOkNeverAsks) {
    std::ofstream(mFolder + "/joined.bin") << "old";
    frmSaveAs prompt;
    prompt.SetSaveName(mFolder + "/joined.bin"); // refused as a name, so OK stays disabled
    EXPECT_FALSE(prompt.cmdOK->Enabled());
    prompt.SetSaveName("joined.bin");
    // A file called joined.bin does exist in mFolder, but the prompt was given no destination
    // folder to look in, so OK takes the name without a question.
    ShowAndDo(prompt, [&] { Click(prompt.cmdOK); });
    EXPECT_FALSE(prompt.Cancelled());
    EXPECT_TRUE(messages.empty());
}

TEST_F(SaveAsTest, EachButtonAndTheCloseBoxGiveTheirAnswerAndTheTrayIconItsStateBack) {
    enum Way { Cancel, CloseBox, Skip, SkipAll, Enter, Escape };
    struct Case {
        Way How;
        bool Cancelled, SkipCurrent, SkipAll;
    } cases[] = {
        {Cancel, true, false, false},  {CloseBox, true, false, false}, {Skip, false, true, false},
        {SkipAll, false, false, true}, {Enter, false, false, false},   {Escape, true, false, false},
    };
    // Both starting states are needed: with true alone, a prompt that simply switched the icon on
    // at the end would pass too. Two states and six ways of leaving make twelve prompts.
    for (const bool trayBefore : {true, false}) {
        for (const Case& c : cases) {
            // Has to come before the prompt is constructed, because the constructor switches the
            // icon off and the state from before that is the one to come back.
            main.tryMain().SetEnabled(trayBefore);
            frmSaveAs prompt;
            Prepare(prompt, "joined.bin");
            ShowAndDo(prompt, [&] {
                EXPECT_FALSE(main.tryMain().Enabled());
                switch (c.How) {
                case Cancel:
                    Click(prompt.cmdCancel);
                    break;
                case CloseBox:
                    prompt.close();
                    break;
                case Skip:
                    Click(prompt.cmdSkipCurrent);
                    break;
                case SkipAll:
                    Click(prompt.cmdSkipAll);
                    break;
                case Enter:
                    // Return in the name box works as OK, which leaves all three flags false. The
                    // folder holds no joined.bin in this test, so no question comes in between.
                    QTest::keyClick(prompt.txtSaveName, Qt::Key_Return);
                    break;
                case Escape:
                    QTest::keyClick(prompt.txtSaveName, Qt::Key_Escape);
                    break;
                }
            });
            // A failure prints the number of the way, counted from 0: Cancel is 0 and Escape is 5.
            EXPECT_EQ(main.tryMain().Enabled(), trayBefore) << c.How;
            EXPECT_EQ(prompt.Cancelled(), c.Cancelled) << c.How;
            EXPECT_EQ(prompt.SkipCurrent(), c.SkipCurrent) << c.How;
            EXPECT_EQ(prompt.SkipAll(), c.SkipAll) << c.How;
            // The name, the texts and the folder stay readable after the prompt has closed,
            // whichever answer was given.
            EXPECT_EQ(prompt.SaveName(), "joined.bin");
            EXPECT_EQ(prompt.Prompt(), "Enter a name for the combined file:");
            EXPECT_EQ(prompt.Note(),
                      "The MD5 file \"pieces.md5\" does not say which file was split.");
            EXPECT_EQ(prompt.DestinationFolder(), mFolder);
        }
    }
}

TEST_F(SaveAsTest, APromptThatIsNeverShownStillGivesTheTrayIconBack) {
    main.tryMain().SetEnabled(true);
    {
        // The block ends the prompt's life without a showing, so its destruction has to give the
        // icon back.
        frmSaveAs prompt;
        EXPECT_FALSE(main.tryMain().Enabled());
    }
    EXPECT_TRUE(main.tryMain().Enabled());
}

TEST_F(SaveAsTest, NamesThatAreNoUtf8AreKeptByteForByte) {
    frmSaveAs prompt;
    // The byte 0xE9 followed by a full stop is not valid UTF-8, so the name cannot be rebuilt from
    // the text in the box alone.
    const std::string name("joined\xE9.bin");
    prompt.SetSaveName(name);
    EXPECT_EQ(prompt.SaveName(), name);
    EXPECT_TRUE(prompt.cmdOK->Enabled());
}

TEST_F(SaveAsTest, ASessionThatWantsToEndIsRefusedWhileThePromptIsShown) {
    frmSaveAs prompt;
    Prepare(prompt, "joined.bin");
    ShowAndDo(prompt, [&] {
        // The prompt stays open and one message asks the user to close it first; the click on
        // Cancel is what ends it.
        EXPECT_TRUE(prompt.SessionEnd()->SessionEnding());
        EXPECT_TRUE(prompt.isVisible());
        Click(prompt.cmdCancel);
    });
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Prompt, "Please close the dialog before shutting down the system.");
    EXPECT_TRUE(prompt.Cancelled());
}
