/*
 * Exercises the move list from its state on loading to its answer after closing. Fill supplies
 * three lines, a caption and a prompt; the tests then act on the controls while the dialog is
 * shown and read the answer from the same object once ShowAndDo has returned. The messages, and
 * the tray icon's state during each, come from the shared fixture.
 */
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>

#include "sumvale/dialogs/frmMoveList.h"
#include "sumvale/dialogs/tests/DialogFixture.h"

using namespace Sumvale;
using namespace Sumvale::test;

namespace {

class MoveListTest : public DialogTest {
protected:
    // Fills the list as the results menu does: every line checked, with its entry's index.
    void Fill(frmMoveList& list) {
        // The data values 3, 7 and 12 differ from the row numbers 0, 1 and 2, so a mix-up of the
        // two shows in the ItemData checks.
        list.AddItem("sub/perfect one.bin", 3);
        list.AddItem(std::string("na\xFFme.bin"), 7); // not UTF-8: kept byte for byte
        list.AddItem("last.bin", 12);
        list.SetCaption("Move Perfect");
        list.SetPrompt("Select the files to move:");
    }

    void Uncheck(frmMoveList& list, int index) {
        list.lstItems->item(index)->setCheckState(Qt::Unchecked);
    }
};

} // namespace

TEST_F(MoveListTest, LoadsCancelledWithItsControlsInPlaceAndTheFoldersOptionChecked) {
    frmMoveList list;
    EXPECT_TRUE(list.Cancelled());
    EXPECT_EQ(list.windowTitle(), "List");
    EXPECT_EQ(list.size(), QSize(517, 357));
    EXPECT_EQ(list.lblPrompt->text(), "(Prompt)");
    EXPECT_EQ(list.lstItems->geometry(), QRect(16, 40, 393, 274));
    EXPECT_EQ(list.chkRemoveEmptyFolders->text(), "&Remove any empty folders.");
    EXPECT_TRUE(list.RemoveEmptyFolders());
    EXPECT_EQ(list.btnOK->geometry(), QRect(424, 8, 81, 25));
    EXPECT_EQ(list.btnCancel->Caption(), "Cancel");
    EXPECT_EQ(list.btnCancel->geometry(), QRect(424, 40, 81, 25));
    EXPECT_EQ(list.btnOK->Style(), QvInterface::qviButtonStyleClean);
    EXPECT_EQ(list.btnCancel->Style(), QvInterface::qviButtonStyleClean);
    EXPECT_EQ(list.ListCount(), 0);
}

TEST_F(MoveListTest, OkWithoutACheckedLineSaysSoAndStaysThenOkReadsBackTheChoice) {
    frmMoveList list;
    Fill(list);
    EXPECT_EQ(list.windowTitle(), "Move Perfect");
    EXPECT_EQ(list.lblPrompt->text(), "Select the files to move:");
    EXPECT_EQ(list.lstItems->currentRow(), 0);
    // Switched on first, so that trayDuringMessages can tell whether the message switched it off.
    main.tryMain().SetEnabled(true);
    ShowAndDo(list, [&] {
        // Fill leaves the three lines checked, so they are unchecked here to give the first OK
        // nothing to take.
        for (int i = 0; i < 3; ++i)
            Uncheck(list, i);
        Click(list.btnOK);
        EXPECT_TRUE(list.isVisible());
        EXPECT_TRUE(list.Cancelled());
        // Only row 1 is checked for the second OK, hence false, true, false for rows 0 to 2
        // further down.
        list.lstItems->item(1)->setCheckState(Qt::Checked);
        list.chkRemoveEmptyFolders->setChecked(false);
        Click(list.btnOK);
    });
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Prompt, "You must select at least one item.");
    EXPECT_EQ(messages[0].Style, platform::ui::vbInformation | platform::ui::vbOKOnly);
    EXPECT_EQ(messages[0].Title, "Sumvale");
    EXPECT_TRUE(trayDuringMessages[0]); // a plain message box: the tray icon is left alone

    EXPECT_FALSE(list.Cancelled());
    ASSERT_EQ(list.ListCount(), 3);
    EXPECT_EQ(list.ItemText(0), "sub/perfect one.bin");
    // The byte 0xFF occurs in no valid UTF-8, so a trip through QString would not bring it back;
    // equality shows that the original bytes were kept.
    EXPECT_EQ(list.ItemText(1), std::string("na\xFFme.bin"));
    EXPECT_EQ(list.ItemData(0), 3);
    EXPECT_EQ(list.ItemData(1), 7);
    EXPECT_EQ(list.ItemData(2), 12);
    EXPECT_FALSE(list.ItemChecked(0));
    EXPECT_TRUE(list.ItemChecked(1));
    EXPECT_FALSE(list.ItemChecked(2));
    EXPECT_FALSE(list.RemoveEmptyFolders());
}

TEST_F(MoveListTest, CancelAndTheCloseBoxLeaveItCancelledAndTheTrayIconAlone) {
    for (const bool closeBox : {false, true}) {
        // Each way of leaving gets a list of its own, so the second pass cannot inherit the answer
        // of the first.
        frmMoveList list;
        Fill(list);
        main.tryMain().SetEnabled(true);
        ShowAndDo(list, [&] {
            // Unlike the save name prompt, this dialog leaves the tray icon enabled while it is
            // shown.
            EXPECT_TRUE(main.tryMain().Enabled());
            if (closeBox)
                list.close();
            else
                Click(list.btnCancel);
        });
        EXPECT_TRUE(list.Cancelled());
        EXPECT_EQ(list.ListCount(), 3);
    }
    EXPECT_TRUE(messages.empty());
}
