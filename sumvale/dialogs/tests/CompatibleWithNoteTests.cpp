/*
 * Checks the note on compatible .MD5 layouts through its labels and its button. The first test
 * only constructs the window and reads texts, fonts and positions; the other two show it modally
 * with the fixture's ShowAndDo and act on it while that call runs. Clicks on the link end in the
 * fixture's recorders, which keep the opened targets and the message boxes until the window has
 * closed and they are compared.
 */
#include <QLabel>

#include "sumvale/dialogs/frmCompatibleWithNote.h"
#include "sumvale/dialogs/tests/DialogFixture.h"
#include "sumvale/model/program/ProgramVersion.h"

using namespace Sumvale;
using namespace Sumvale::test;

namespace {

class CompatibleWithNoteTest : public DialogTest {
protected:
    // The link is a label, so it gets a mouse click; the fixture's Click presses Space, which
    // suits only a control that takes the keyboard.
    static void ClickLink(QLabel* link) { QTest::mouseClick(link, Qt::LeftButton); }

    // The subject has plain spaces, not %20, and the tests compare whole strings, so any escaping
    // added by the dialog would make them fail.
    const std::string mReport = "mailto:" + std::string(ProgramVersion().SupportAddress) +
                                "?subject=Non-listed .MD5 File Creation Application Report";
};

} // namespace

TEST_F(CompatibleWithNoteTest, ShowsTheSixLayoutsInOrderWithBoldHeadingsAndTheReportLink) {
    frmCompatibleWithNote note;
    EXPECT_EQ(note.windowTitle(), "Compatible With Note");
    EXPECT_EQ(note.size(), QSize(522, 420));
    struct Entry {
        QLabel* Image;
        QLabel* Title;
        QLabel* Sentence;
        const char* Name; // after img, lbl ... Title and lbl
        const char* Heading;
        // One number places a whole row: for GPG, 296 puts the image and the title at 296 and the
        // sentence at 312.
        int Top;
    } entries[] = {
        {note.imgSumvale, note.lblSumvaleTitle, note.lblSumvale, "Sumvale", "Sumvale", 8},
        {note.imgUNIXCompatible, note.lblUNIXCompatibleTitle, note.lblUNIXCompatible,
         "UNIXCompatible", "UNIX Compatible", 104},
        {note.imgMD5summer, note.lblMD5summerTitle, note.lblMD5summer, "MD5summer", "MD5summer",
         152},
        {note.imgMD5Checker, note.lblMD5CheckerTitle, note.lblMD5Checker, "MD5Checker",
         "MD5Checker", 200},
        {note.imgMD5it, note.lblMD5itTitle, note.lblMD5it, "MD5it", "MD5-it", 248},
        {note.imgGPG, note.lblGPGTitle, note.lblGPG, "GPG", "GPG", 296},
    };
    for (const Entry& entry : entries) {
        SCOPED_TRACE(entry.Name);
        ASSERT_TRUE(entry.Image && entry.Title && entry.Sentence);
        EXPECT_EQ(entry.Image->objectName(), QString("img") + entry.Name);
        EXPECT_EQ(entry.Title->objectName(), QString("lbl") + entry.Name + "Title");
        EXPECT_EQ(entry.Sentence->objectName(), QString("lbl") + entry.Name);
        EXPECT_EQ(entry.Title->text(), entry.Heading);
        EXPECT_TRUE(entry.Title->font().bold());
        EXPECT_EQ(entry.Title->pos(), QPoint(48, entry.Top));
        EXPECT_EQ(entry.Image->geometry(), QRect(8, entry.Top, 32, 32));
        EXPECT_EQ(entry.Sentence->pos(), QPoint(48, entry.Top + 16));
        EXPECT_EQ(entry.Sentence->width(), 464);
        EXPECT_FALSE(entry.Sentence->font().bold());
    }
    EXPECT_EQ(note.lblMD5it->text(), "Files created with MD5-it (currently) do not include "
                                     "file commenting or other extended information.");
    // The sentences of a few choices: the program's own layout, UNIX's, another tool's.
    EXPECT_EQ(note.lblSumvale->text(), "Files created with Sumvale include file names and can "
                                       "include file comments (optional).");
    EXPECT_EQ(note.lblUNIXCompatible->text(), "UNIX compatible .MD5 files include file names "
                                              "and can include file comments (optional).");
    EXPECT_EQ(note.lblGPG->text(), "Files created with GPG (currently) do not include file "
                                   "commenting or other extended information.");
    EXPECT_EQ(note.lblNote->text(), "Sumvale can mimic (most of, if not all of) the "
                                    "functionality of these programs/file types:");
    EXPECT_EQ(note.lblNote->pos(), QPoint(48, 56));
    EXPECT_EQ(note.btnOK->geometry(), QRect(432, 352, 81, 25));
    EXPECT_EQ(note.btnOK->Style(), QvInterface::qviButtonStyleClean);
    EXPECT_EQ(note.btnOK->DisabledFont()->Name(), "Tahoma");
    EXPECT_EQ(note.lblReport->text(), "If you know of any .MD5 file creation applications not "
                                      "listed here, please report them to Quorvane.");
    EXPECT_TRUE(note.lblReport->font().underline());
    // The label is wider than the 522 pixel window: it runs from -13 to 534 and hangs over by 13
    // on the left and 12 on the right, which keeps its centred text in the middle of the window.
    EXPECT_EQ(note.lblReport->geometry().left(), -13);
    EXPECT_EQ(note.lblReport->width(), 547);
    EXPECT_TRUE(note.lblReport->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(note.lblReport->cursor().shape(), Qt::UpArrowCursor);
    EXPECT_EQ(note.ReportTarget(), mReport);
}

TEST_F(CompatibleWithNoteTest, TheLinkOpensTheReportMailAndOkClosesTheNote) {
    frmCompatibleWithNote note;
    // Switched on beforehand, so that the check inside the action would notice if showing the note
    // switched it off.
    main.tryMain().SetEnabled(true);
    ShowAndDo(note, [&] {
        EXPECT_TRUE(main.tryMain().Enabled()); // the note leaves the tray icon alone
        ClickLink(note.lblReport);
        // ShowAndDo records a failure if the window is still visible after the action, so this
        // press is what tests that OK closes it.
        Click(note.btnOK);
    });
    EXPECT_EQ(opened, std::vector<std::string>{mReport});
    EXPECT_TRUE(messages.empty());
}

TEST_F(CompatibleWithNoteTest, ALinkThatCannotBeOpenedIsReportedAndTheNoteStaysOpen) {
    opener.SetSucceed(false);
    frmCompatibleWithNote note;
    ShowAndDo(note, [&] {
        ClickLink(note.lblReport);
        EXPECT_TRUE(note.isVisible());
        // The failed link leaves the note open, so the test closes it itself; otherwise ShowAndDo
        // would count it as a failure.
        note.close();
    });
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Prompt, "\"" + mReport + "\"\r\n\r\nThis link could not be opened.");
    EXPECT_EQ(messages[0].Style, platform::ui::vbCritical | platform::ui::vbOKOnly);
    EXPECT_EQ(messages[0].Title, "Sumvale");
    EXPECT_FALSE(trayDuringMessages[0]);
}
