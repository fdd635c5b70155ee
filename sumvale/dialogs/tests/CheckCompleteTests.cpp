/*
 * Checks the Check Complete window as a widget: what it shows when created, how SetCounts rewrites
 * its labels and icons, when it beeps, and how it closes or refuses a session end. The fixture
 * supplies the main window's settings and records beeps and messages. Creating the window already
 * loads it, so settings such as SoundsOn have to be made first; SetCounts may then be called
 * repeatedly, before the modal show.
 */
#include <QLabel>

#include "interface/Separator.h"
#include "sumvale/dialogs/DialogControls.h"
#include "sumvale/dialogs/frmCheckComplete.h"
#include "sumvale/dialogs/tests/DialogFixture.h"

using namespace Sumvale;
using namespace Sumvale::test;
using platform::ui::COLOR_BTNTEXT;
using platform::ui::GetSysColor;

namespace {

class CheckCompleteTest : public DialogTest {};

} // namespace

TEST_F(CheckCompleteTest, LoadsWithZeroCountsTheButtonStyleAndNoSoundWhileSoundsIsOff) {
    frmCheckComplete summary;
    EXPECT_EQ(summary.windowTitle(), "Check Complete");
    EXPECT_EQ(summary.size(), QSize(422, 238));
    EXPECT_EQ(summary.cmdOK->Caption(), "OK");
    EXPECT_EQ(summary.cmdOK->geometry(), QRect(328, 8, 81, 25));
    EXPECT_EQ(summary.cmdOK->Style(), QvInterface::qviButtonStyleClean);
    EXPECT_EQ(summary.Separator1->geometry(), QRect(16, 176, 393, 9));
    // Position only, unlike the geometry checks above: the labels grow with their texts, so their
    // width depends on the font.
    EXPECT_EQ(summary.lblBadChecksum->pos(), QPoint(16, 216));
    EXPECT_EQ(summary.Counts(), VerificationCounts{});
    EXPECT_EQ(summary.lblPerfect->text(), "0 perfect files (no files were checked).");
    EXPECT_EQ(summary.lblCorrupt->text(), "0 corrupt files.");
    EXPECT_EQ(summary.lblMissing->text(), "0 missing files.");
    EXPECT_EQ(summary.lblLocked->text(), "0 locked files.");
    EXPECT_EQ(summary.lblTotal->text(), "A total of 0 files were checked.");
    EXPECT_EQ(summary.lblBadChecksum->text(), "Note: MD5 file contains no errors.");
    for (QLabel* label : {summary.lblPerfect, summary.lblCorrupt, summary.lblBadChecksum}) {
        EXPECT_FALSE(label->font().bold());
        EXPECT_EQ(TextColour(label), GetSysColor(COLOR_BTNTEXT));
    }
    // isHidden() tells whether the icon itself was hidden. isVisible() would be false for both
    // icons here, as the window has not been shown.
    EXPECT_FALSE(summary.imgAllPerfectIcon->isHidden());
    EXPECT_TRUE(summary.imgPerfectIcon->isHidden());
    EXPECT_EQ(beeps, 0);
}

TEST_F(CheckCompleteTest, PlaysTheSoundOnceWhenLoadedWhileSoundsIsOn) {
    // Set before the window is created, because loading plays the sound. The later SetCounts must
    // not add a second beep.
    main.SoundsOn = true;
    frmCheckComplete summary;
    summary.SetCounts({5, 0, 1, 0, 0, 0});
    EXPECT_EQ(beeps, 1);
}

TEST_F(CheckCompleteTest, ShowsTheHandedCountsInTheirColoursAndTheIconOfTheOutcome) {
    frmCheckComplete summary;
    // In order: perfect, already checked, corrupt, locked, missing, bad checksums. The total is
    // 1500 + 2 + 1 + 3000 + 1 = 4504; the 1499 are already among the 1500 and leave 1 for the
    // bracket.
    summary.SetCounts({1500, 1499, 2, 1, 3000, 1});
    EXPECT_EQ(summary.lblPerfect->text(), "1,500 perfect files (1 file was checked).");
    EXPECT_EQ(TextColour(summary.lblPerfect), 0xCD4E00u);
    EXPECT_TRUE(summary.lblPerfect->font().bold());
    EXPECT_EQ(summary.lblCorrupt->text(), "2 corrupt files.");
    EXPECT_EQ(TextColour(summary.lblCorrupt), 0xFFu);
    EXPECT_EQ(summary.lblLocked->text(), "1 locked file.");
    EXPECT_EQ(TextColour(summary.lblLocked), 0x8000u);
    EXPECT_EQ(summary.lblMissing->text(), "3,000 missing files.");
    EXPECT_EQ(TextColour(summary.lblMissing), 0x808000u);
    EXPECT_EQ(summary.lblBadChecksum->text(), "Note: MD5 file contains 1 invalid checksum.");
    EXPECT_EQ(TextColour(summary.lblBadChecksum), 0xFFu);
    EXPECT_TRUE(summary.lblBadChecksum->font().bold());
    EXPECT_EQ(summary.lblTotal->text(), "A total of 4,504 files were checked.");
    EXPECT_TRUE(summary.imgAllPerfectIcon->isHidden());
    EXPECT_FALSE(summary.imgPerfectIcon->isHidden());
    // The labels grew with their texts.
    EXPECT_GT(summary.lblPerfect->width(),
              summary.lblPerfect->fontMetrics().horizontalAdvance("1,500 perfect") - 1);

    // Writing the cached count again changes only the bracket.
    summary.SetCounts({1500, 1000, 2, 1, 3000, 1});
    // The bracket is worked out anew from both counts, 1500 - 1000 = 500, with nothing left over
    // from the first call.
    EXPECT_EQ(summary.lblPerfect->text(), "1,500 perfect files (500 files were checked).");
    EXPECT_EQ(summary.Counts().PerfectCount, 1500);
}

TEST_F(CheckCompleteTest, OkAndTheCloseBoxOnlyHideItAndEndTheModalShow) {
    for (const bool closeBox : {false, true}) {
        frmCheckComplete summary;
        summary.SetCounts({1, 0, 0, 0, 0, 0});
        ShowAndDo(summary, [&] {
            EXPECT_TRUE(summary.isModal());
            if (closeBox)
                summary.close();
            else
                Click(summary.cmdOK);
        });
        // Closing hides the window without destroying it or clearing its counts, so a caller can
        // still read them after the modal show.
        EXPECT_EQ(summary.Counts().PerfectCount, 1);
        EXPECT_EQ(summary.lblPerfect->text(), "1 perfect file (1 file was checked).");
    }
}

TEST_F(CheckCompleteTest, ASessionThatWantsToEndIsRefusedWhileTheSummaryIsShown) {
    frmCheckComplete summary;
    EXPECT_FALSE(summary.SessionEnd()->SessionEnding()); // not shown: nothing to refuse
    ShowAndDo(summary, [&] {
        // The tray icon is switched on first, so that the false recorded during the message shows
        // that it was switched off for the message and was not off beforehand.
        main.tryMain().SetEnabled(true);
        // True means that the session end is refused; the summary stays open and the user has to
        // close it.
        EXPECT_TRUE(summary.SessionEnd()->SessionEnding());
        EXPECT_TRUE(summary.isVisible());
        Click(summary.cmdOK);
    });
    // One message for two calls: the call before the window was shown refused nothing and stayed
    // silent.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Prompt, "Please close the dialog before shutting down the system.");
    EXPECT_EQ(messages[0].Style, platform::ui::vbInformation | platform::ui::vbOKOnly);
    EXPECT_EQ(messages[0].Title, "Sumvale");
    EXPECT_FALSE(trayDuringMessages[0]); // through ShowMessage
}
