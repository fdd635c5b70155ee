// The Qt message box behind MsgBox: its text, buttons and answers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "ui/MessageBox.h"

using namespace platform::ui;

namespace {

struct Shown {
    QString Text;
    Qt::TextFormat Format = Qt::AutoText;
    QStringList Buttons;
};

// Shows the box, notes what it shows and presses the button at `press`.
int ShowAndPress(const std::string& prompt, int style, int press, Shown& shown) {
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
    SetMessageBoxService({});
    Shown shown;
    const std::string name = "<b>report</b>.md5 & more";
    EXPECT_EQ(ShowAndPress(name, vbOKOnly | vbCritical, 0, shown), vbOK);
    EXPECT_EQ(shown.Text, QString::fromStdString(name));
    EXPECT_EQ(shown.Format, Qt::PlainText);
    Shown yesNo;
    EXPECT_EQ(ShowAndPress("Delete?", vbYesNo | vbQuestion, 1, yesNo), vbNo);
    EXPECT_EQ(yesNo.Buttons, (QStringList{"&Yes", "&No"}));
}
