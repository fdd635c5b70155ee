/*
 * Checks on live Qt widgets that select-all and the lock work on the controls they support and
 * raise the unexpected error on the others. ExpectUnexpectedError holds the number, source and
 * text that each refusal must carry. The focus tests need the event loop to run, because the
 * selection is made some time after the focus event and not within it. The lock tests compare the
 * back colour as well as the read-only flag.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "platform/testing/RaisedError.h"
#include "platform/ui/OleColor.h"
#include "sumvale/formhelpers/TextBoxes.h"

using namespace Sumvale;
using platform::ui::TranslateColor;

namespace {

// The message is compared whole, including the space before its full stop.
void ExpectUnexpectedError(const std::function<void()>& call) {
    platform::testing::ExpectComError(call, 0x80040001u, "modMain",
                                      "An unexpected error has occurred .");
}

} // namespace

TEST(SelectAllText, SelectsTheWholeTextOfTextAndComboBoxes) {
    QLineEdit edit("C:/some folder/file.md5");
    edit.setCursorPosition(3);
    SelectAllText(&edit);
    EXPECT_EQ(edit.selectionStart(), 0);
    EXPECT_EQ(edit.selectedText(), edit.text());

    QPlainTextEdit text("two\nlines");
    SelectAllText(&text);
    // Only the sizes are compared: a QTextCursor returns a line break as a paragraph separator
    // (U+2029), not as "\n", so the two strings differ although both have 9 characters.
    EXPECT_EQ(text.textCursor().selectedText().size(), text.toPlainText().size());

    QComboBox combo;
    combo.setEditable(true);
    combo.setEditText("typed name");
    SelectAllText(&combo);
    EXPECT_EQ(combo.lineEdit()->selectedText(), "typed name");

    QComboBox list; // a drop-down list has nothing to select and is no error
    list.addItem("entry");
    EXPECT_NO_THROW(SelectAllText(&list));
}

TEST(SelectAllText, OtherControlsRaiseTheUnexpectedError) {
    QCheckBox check("&Specify base path.");
    ExpectUnexpectedError([&] { SelectAllText(&check); });
    // A null control must end in the same error as an unsupported one, not in a crash.
    ExpectUnexpectedError([&] { SelectAllText(nullptr); });
}

TEST(SelectAllText, OnFocusTheWholeTextIsSelectedOnceTheFocusHasChanged) {
    QWidget window;
    auto* other = new QLineEdit("elsewhere", &window);
    auto* edit = new QLineEdit("/some folder/file.md5", &window);
    SelectAllOnFocus(edit);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The focus goes to the other box first, so that setFocus on the edit below is a real change
    // of focus and sends a focus event.
    other->setFocus();
    edit->setCursorPosition(3);
    edit->setFocus();
    EXPECT_FALSE(edit->hasSelectedText()); // not yet: the click may still place the cursor
    EXPECT_TRUE(QTest::qWaitFor([edit] { return edit->selectedText() == edit->text(); }));
    EXPECT_FALSE(other->hasSelectedText());
}

TEST(SelectAllText, TheFocusComingBackFromAPopupKeepsTheCursorWhereTheUserTyped) {
    QLineEdit edit("/home/user/Doc");
    SelectAllOnFocus(&edit);
    edit.setCursorPosition(static_cast<int>(edit.text().size()));
    QFocusEvent back(QEvent::FocusIn, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(&edit, &back);
    // Runs whatever the focus event may have queued; without this a late selection would go
    // unnoticed by the checks below.
    QCoreApplication::processEvents();
    EXPECT_FALSE(edit.hasSelectedText());
    EXPECT_EQ(edit.cursorPosition(), edit.text().size());

    QFocusEvent visit(QEvent::FocusIn, Qt::TabFocusReason); // a real visit still selects
    QCoreApplication::sendEvent(&edit, &visit);
    EXPECT_TRUE(QTest::qWaitFor([&edit] { return edit.selectedText() == edit.text(); }));
}

TEST(TextBoxLock, LockingSetsReadOnlyAndTheMatchingBackColour) {
    // The colour checks below prove something only if the two system colours differ on the desktop
    // that runs the test.
    ASSERT_NE(TranslateColor(0x8000000F), TranslateColor(0x80000005));
    QLineEdit edit;
    SetTextBoxLocked(&edit, true);
    EXPECT_TRUE(edit.isReadOnly());
    EXPECT_TRUE(IsTextBoxLocked(&edit));
    EXPECT_EQ(edit.palette().color(QPalette::Base), TranslateColor(0x8000000F)); // button face

    SetTextBoxLocked(&edit, false);
    EXPECT_FALSE(edit.isReadOnly());
    EXPECT_FALSE(IsTextBoxLocked(&edit));
    EXPECT_EQ(edit.palette().color(QPalette::Base), TranslateColor(0x80000005)); // window
}

TEST(TextBoxLock, ComboAndOtherControlsRaiseTheUnexpectedError) {
    QComboBox combo;
    combo.setEditable(true);
    QCheckBox check;
    // The combo box is editable, so it does have a text field, which SelectAllText accepts; the
    // lock must refuse it all the same.
    for (QWidget* control : {static_cast<QWidget*>(&combo), static_cast<QWidget*>(&check)}) {
        ExpectUnexpectedError([&] { IsTextBoxLocked(control); });
        ExpectUnexpectedError([&] { SetTextBoxLocked(control, true); });
    }
}
