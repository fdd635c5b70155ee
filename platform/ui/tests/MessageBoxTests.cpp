// The Qt message box behind MsgBox: its text, buttons and answers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/ui/MessageBox.h"

using namespace platform::ui;

namespace {

// Copies of what the box showed, taken while it was open, for checks after MsgBox has returned.
struct Shown {
    QString Text;
    Qt::TextFormat Format = Qt::AutoText;
    QStringList Buttons;
};

// Shows the box, notes what it shows and presses the button at `press`.
int ShowAndPress(const std::string& prompt, int style, int press, Shown& shown) {
    // MsgBox returns only when the box is answered, so the answer is scheduled first and runs
    // inside the box's own event loop. The captured references are still valid then, because this
    // function is waiting in MsgBox.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown.Text = box->text();
        shown.Format = box->textFormat();
        const auto buttons = box->buttons();
        for (auto* button : buttons)
            shown.Buttons << button->text();
        buttons.at(press)->click();
    });
    return MsgBox(prompt, style, "Title");
}

} // namespace

TEST(MessageBox, PromptIsPlainTextAndEachButtonGivesItsAnswer) {
    // With no service set, MsgBox shows the Qt box that the helpers look for.
    SetMessageBoxService({});
    Shown shown;
    // Markup and an ampersand must come through unchanged: file names can contain both.
    const std::string name = "<b>report</b>.md5 & more";
    EXPECT_EQ(ShowAndPress(name, vbOKOnly | vbCritical, 0, shown), vbOK);
    EXPECT_EQ(shown.Text, QString::fromStdString(name));
    EXPECT_EQ(shown.Format, Qt::PlainText);
    Shown yesNo;
    // Button 1 is the second one, "&No".
    EXPECT_EQ(ShowAndPress("Delete?", vbYesNo | vbQuestion, 1, yesNo), vbNo);
    EXPECT_EQ(yesNo.Buttons, (QStringList{"&Yes", "&No"}));
}

namespace {

// How the box answers Escape and its close box; 0: it stays open.
struct EscapeCase {
    int Style;
    int Answer;
};

// Escape or closes the box; when it stays open, answers with its first button.
int EscapeOrClose(int style, bool close, bool& stayedOpen) {
    QTimer::singleShot(0, [&] {
        // Turns null if closing destroys the box, so the check for visibility below does not touch
        // a deleted object.
        QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        if (close)
            box->close();
        else
            QTest::keyClick(box, Qt::Key_Escape);
        // Lets the key or the close request take effect before the box is examined.
        QApplication::processEvents();
        stayedOpen = box && box->isVisible();
        // A box that stayed open must still be answered, or MsgBox would not return.
        if (stayedOpen)
            box->buttons().front()->click();
    });
    return MsgBox("Go on?", style, "Title");
}

} // namespace

TEST(MessageBox, EscapeAndTheCloseBoxAnswerOnlyWhereTheBoxHasAnEscapeAnswer) {
    SetMessageBoxService({});
    // Styles with a Cancel button answer vbCancel, and a lone OK button answers vbOK. vbYesNo and
    // vbAbortRetryIgnore have neither, so the box must ignore both ways out; the answer then comes
    // from the helper's click and is not compared.
    const EscapeCase cases[] = {
        {vbOKOnly, vbOK},          {vbOKCancel, vbCancel}, {vbYesNoCancel, vbCancel},
        {vbRetryCancel, vbCancel}, {vbYesNo, 0},           {vbAbortRetryIgnore, 0}};
    for (const EscapeCase& c : cases) {
        for (const bool close : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "style " << c.Style << (close ? " close" : " escape"));
            bool stayedOpen = false;
            const int answer = EscapeOrClose(c.Style, close, stayedOpen);
            EXPECT_EQ(stayedOpen, c.Answer == 0);
            if (c.Answer != 0) {
                EXPECT_EQ(answer, c.Answer);
            }
        }
    }
}
