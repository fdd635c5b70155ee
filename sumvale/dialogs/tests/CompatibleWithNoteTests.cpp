#include <QLabel>

#include "sumvale/dialogs/frmCompatibleWithNote.h"
#include "sumvale/dialogs/tests/DialogFixture.h"
#include "sumvale/model/ProgramVersion.h"

using namespace Sumvale;
using namespace Sumvale::test;

namespace {

class CompatibleWithNoteTest : public DialogTest {
protected:
    static void ClickLink(QLabel* link) { QTest::mouseClick(link, Qt::LeftButton); }

    const std::string mReport = "mailto:" + std::string(ProgramVersion().SupportAddress) +
                                "?subject=Non-listed .MD5 File Creation Application Report";
};

} // namespace

TEST_F(CompatibleWithNoteTest, ShowsTheSixLayoutsInOrderWithBoldHeadingsAndTheReportLink) {
    frmCompatibleWithNote note;
    EXPECT_EQ(note.windowTitle(), "Compatible With Note");
    EXPECT_EQ(note.size(), QSize(522, 420));
    const char* titles[] = {"Sumvale",    "UNIX Compatible", "MD5summer",
                            "MD5Checker", "MD5-it",          "GPG"};
    const int tops[] = {8, 104, 152, 200, 248, 296};
    ASSERT_EQ(note.Titles.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(note.Titles[i]->text(), titles[i]);
        EXPECT_TRUE(note.Titles[i]->font().bold());
        EXPECT_EQ(note.Titles[i]->pos(), QPoint(48, tops[i]));
        EXPECT_EQ(note.Images[i]->geometry(), QRect(8, tops[i], 32, 32));
        EXPECT_EQ(note.Sentences[i]->pos(), QPoint(48, tops[i] + 16));
        EXPECT_EQ(note.Sentences[i]->width(), 464);
        EXPECT_FALSE(note.Sentences[i]->font().bold());
    }
    EXPECT_EQ(note.Sentences[4]->text(), "Files created with MD5-it (currently) do not include "
                                         "file commenting or other extended information.");
    EXPECT_EQ(note.lblNote->text(), "Sumvale can mimic (most of, if not all of) the "
                                    "functionality of these programs/file types:");
    EXPECT_EQ(note.lblNote->pos(), QPoint(48, 56));
    EXPECT_EQ(note.btnOK->geometry(), QRect(432, 352, 81, 25));
    EXPECT_EQ(note.btnOK->Style(), QvInterface::qviButtonStyleClean);
    EXPECT_EQ(note.btnOK->DisabledFont()->Name(), "Tahoma");
    EXPECT_EQ(note.lblReport->text(), "If you know of any .MD5 file creation applications not "
                                      "listed here, please report them to Quorvane.");
    EXPECT_TRUE(note.lblReport->font().underline());
    EXPECT_EQ(note.lblReport->geometry().left(), -13);
    EXPECT_EQ(note.lblReport->width(), 547);
    EXPECT_TRUE(note.lblReport->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(note.lblReport->cursor().shape(), Qt::UpArrowCursor);
    EXPECT_EQ(note.ReportTarget(), mReport);
}

TEST_F(CompatibleWithNoteTest, TheLinkOpensTheReportMailAndOkClosesTheNote) {
    frmCompatibleWithNote note;
    main.tryMain().SetEnabled(true);
    ShowAndDo(note, [&] {
        EXPECT_TRUE(main.tryMain().Enabled()); // the note leaves the tray icon alone
        ClickLink(note.lblReport);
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
        note.close();
    });
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Prompt, "\"" + mReport + "\"\r\n\r\nThis link could not be opened.");
    EXPECT_EQ(messages[0].Style, platform::ui::vbCritical | platform::ui::vbOKOnly);
    EXPECT_EQ(messages[0].Title, "Sumvale");
    EXPECT_FALSE(trayDuringMessages[0]);
}
