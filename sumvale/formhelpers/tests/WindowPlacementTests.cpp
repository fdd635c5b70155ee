#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QFile>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "platform/core/ComError.h"
#include "platform/testing/RaisedError.h"
#include "sumvale/formhelpers/WindowPlacement.h"

using namespace Sumvale;

TEST(CenterInWorkArea, CentresWithoutResizingAndRoundsHalvesToEven) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        QSize room;    // how much smaller than the work area the window is
        QPoint offset; // where its top-left corner must land inside the work area
    };
    // Odd room gives halves: 50.5 goes down to 50, 51.5 up to 52, 0.5 down to 0.
    for (const Case& c :
         {Case{{200, 100}, {100, 50}}, Case{{101, 103}, {50, 52}}, Case{{99, 1}, {50, 0}}}) {
        QWidget window;
        window.resize(area.size() - c.room);
        const QSize before = window.frameGeometry().size();
        ASSERT_TRUE(CenterInWorkArea(&window));
        EXPECT_EQ(window.frameGeometry().topLeft(), area.topLeft() + c.offset);
        EXPECT_EQ(window.frameGeometry().size(), before);
    }
}

TEST(CenterInWorkArea, TheWholeEdgeIsRoundedWhereTheWorkAreaStartsAtAnOddPixel) {
    struct Case {
        QRect area;
        QSize window;
        QPoint expected;
    };
    // 1 + 350.5 is 351.5, which goes up to 352; 3 + 0.5 goes up to 4; 1 - 1.5 goes to 0.
    for (const Case& c :
         {Case{{1, 0, 801, 600}, {100, 99}, {352, 250}}, Case{{3, 5, 101, 102}, {100, 101}, {4, 6}},
          Case{{1, 1, 100, 100}, {103, 103}, {0, 0}},
          Case{{0, 0, 800, 600}, {99, 101}, {350, 250}}}) {
        EXPECT_EQ(CentredTopLeft(c.area, c.window), c.expected)
            << c.area.x() << "," << c.area.y() << " " << c.window.width();
    }
}

TEST(CenterInWorkArea, AWindowLargerThanTheWorkAreaStartsBeforeIt) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    window.resize(area.width() + 40, area.height() + 60);
    ASSERT_TRUE(CenterInWorkArea(&window));
    EXPECT_EQ(window.frameGeometry().topLeft(), area.topLeft() - QPoint(20, 30));
    EXPECT_FALSE(CenterInWorkArea(nullptr));
}

TEST(AddMinimizeBox, AddsTheBoxToTopLevelWindowsOnly) {
    QDialog dialog;
    dialog.show();
    AddMinimizeBox(&dialog);
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(dialog.isVisible()); // the window stays shown

    QWidget child(&dialog);
    const Qt::WindowFlags before = child.windowFlags();
    AddMinimizeBox(&child);
    EXPECT_EQ(child.windowFlags(), before);
    EXPECT_NO_THROW(AddMinimizeBox(nullptr));
}

TEST(AddMinimizeBox, AModalDialogStaysUpAndModal) {
    QDialog dialog;
    bool stillModal = false;
    QTimer::singleShot(0, &dialog, [&] {
        AddMinimizeBox(&dialog);
        EXPECT_TRUE(dialog.windowHandle()->flags() & Qt::WindowMinimizeButtonHint);
        QTimer::singleShot(0, &dialog, [&] {
            stillModal = QApplication::activeModalWidget() == &dialog;
            dialog.accept();
        });
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_TRUE(stillModal);
}

TEST(EnableAutoComplete, CompletesFileSystemPathsInLineAndComboEdits) {
    QLineEdit edit;
    EnableAutoComplete(&edit, true);
    ASSERT_NE(edit.completer(), nullptr);
    EXPECT_NE(qobject_cast<QFileSystemModel*>(edit.completer()->model()), nullptr);

    QComboBox combo;
    combo.setEditable(true);
    EnableAutoComplete(&combo, true);
    ASSERT_NE(combo.lineEdit()->completer(), nullptr);
    EXPECT_NE(qobject_cast<QFileSystemModel*>(combo.lineEdit()->completer()->model()), nullptr);

    QWidget other; // not an edit box: ignored like a failed call
    EXPECT_NO_THROW(EnableAutoComplete(&other, true));
}

namespace {

// Types a text key by key, letting the completer and the append run between keys.
void TypeSlowly(QLineEdit& edit, const QString& text) {
    for (const QChar c : text) {
        QTest::keyClick(&edit, c.toLatin1());
        QTest::qWait(20);
    }
}

} // namespace

TEST(EnableAutoComplete, AppendsTheRestOfAPathSelectedAndNeverSelectsWhatWasTyped) {
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    for (const char* name : {"alpha.md5", "alphabet.txt"}) {
        QFile file(scratch.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QWidget window;
    auto* edit = new QLineEdit(&window);
    EnableAutoComplete(edit, true);
    window.show();
    edit->setFocus();
    const QString folder = scratch.path() + QLatin1Char('/');
    TypeSlowly(*edit, folder + QStringLiteral("al"));
    // The folder's entries arrive from a helper thread; once they have, a key appends.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        TypeSlowly(*edit, QStringLiteral("p"));
        const bool appended = edit->text().size() > folder.size() + 3;
        if (!appended)
            QTest::keyClick(edit, Qt::Key_Backspace);
        return appended;
    }));
    const QString typed = folder + QStringLiteral("alp");
    EXPECT_TRUE(edit->text().startsWith(typed + QStringLiteral("ha")))
        << edit->text().toStdString();
    EXPECT_EQ(edit->selectionStart(), typed.size());
    EXPECT_EQ(edit->selectedText(), edit->text().mid(typed.size()));

    // Going on with the keys of a name that is there ends with exactly that name, nothing
    // selected: the typed text is never replaced and a finished name gets nothing appended.
    TypeSlowly(*edit, QStringLiteral("ha.md5"));
    EXPECT_EQ(edit->text(), folder + QStringLiteral("alpha.md5"));
    EXPECT_FALSE(edit->hasSelectedText());

    // A deletion appends nothing.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::qWait(20);
    EXPECT_EQ(edit->text(), folder + QStringLiteral("alpha.md"));
    EXPECT_FALSE(edit->hasSelectedText());
}

TEST(EnableAutoComplete, AFalseFlagRaisesTheUnexpectedError) {
    QLineEdit edit;
    const platform::ComError error =
        platform::testing::RaisedError([&] { EnableAutoComplete(&edit, false); });
    EXPECT_EQ(error.Number(), 0x80040001u);
    EXPECT_EQ(error.Source(), "modMain");
    EXPECT_EQ(edit.completer(), nullptr);
}
