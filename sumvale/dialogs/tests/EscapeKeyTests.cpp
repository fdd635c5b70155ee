/*
 * Sends the Escape key to five dialogs and compares the outcome with what each one expects: four
 * close and the information box stays open. A further test reads the move list's answer after
 * Escape, because a box that closes need not have been cancelled.
 */
#include <functional>
#include <memory>

#include <QApplication>

#include "sumvale/dialogs/frmAbout.h"
#include "sumvale/dialogs/frmCheckComplete.h"
#include "sumvale/dialogs/frmCompatibleWithNote.h"
#include "sumvale/dialogs/frmInformation.h"
#include "sumvale/dialogs/frmMoveList.h"
#include "sumvale/dialogs/tests/DialogFixture.h"

using namespace Sumvale;
using namespace Sumvale::test;

namespace {

struct EscapeCase {
    const char* Name;
    std::function<std::unique_ptr<ProgramDialog>()> Make;
    bool Closes; // false: the box has no button that Escape stands for
};

// The key goes to the focused widget when that lies inside the dialog, as a real key press would,
// and to the dialog itself otherwise. Processing the events lets a queued close take effect before
// the caller looks.
void PressEscape(QWidget& dialog) {
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused && dialog.isAncestorOf(focused) ? focused : &dialog, Qt::Key_Escape);
    QApplication::processEvents();
}

} // namespace

TEST_F(DialogTest, EscapeDoesWhatTheCloseBoxDoesWhereABoxHasAButtonForIt) {
    const EscapeCase cases[] = {
        {"check complete", [] { return std::make_unique<frmCheckComplete>(); }, true},
        {"compatibility note", [] { return std::make_unique<frmCompatibleWithNote>(); }, true},
        {"about", [] { return std::make_unique<frmAbout>(); }, true},
        {"move list", [] { return std::make_unique<frmMoveList>(); }, true},
        {"information", [] { return std::make_unique<frmInformation>(); }, false},
    };
    for (const EscapeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::unique_ptr<ProgramDialog> dialog = c.Make();
        ShowAndDo(*dialog, [&] {
            PressEscape(*dialog);
            EXPECT_EQ(dialog->isVisible(), !c.Closes);
            // Ends the showing of the information box, which Escape has left open.
            dialog->close();
        });
    }
}

TEST_F(DialogTest, EscapeOnTheMoveListCancelsIt) {
    frmMoveList list;
    list.AddItem("a.bin", 1);
    ShowAndDo(list, [&] { PressEscape(list); });
    EXPECT_TRUE(list.Cancelled());
    EXPECT_EQ(list.ListCount(), 1);
}
