// The source page in the real window, offscreen: the combine list's hidden split sets, and the
// selection filter, which applies exactly the typed text on Enter or the entry chosen from its
// list, and nothing else.
#include <QAbstractItemView>

#include "platform/ui/ListView.h"
#include "sumvale/mainwindow/tests/MainWindowFixture.h"

namespace Sumvale::test {
namespace {

const std::string SplitTag = "; File that was split by Sumvale: movie.avi\r\n"
                             "d41d8cd98f00b204e9800998ecf8427e *movie.avi.000\r\n";

class SourcePageWindowTest : public MainWindowTest {
protected:
    // The source page of Create on the test's folder, the filter box holding the focus.
    void ToFilterBox() {
        ASSERT_TRUE(Start());
        ASSERT_TRUE(Window->SetSourceFolder(mFolder));
        Window->optActionCreate->click();
        Press(Window->cmdNext);
        ASSERT_EQ(Step(), "source");
        QApplication::setActiveWindow(Window.get());
        Window->cboSourceFilter->setFocus();
        ASSERT_TRUE(Window->cboSourceFilter->lineEdit()->hasFocus());
        Window->cboSourceFilter->clearEditText();
    }

    void Type(const char* Text) { QTest::keyClicks(Window->cboSourceFilter->lineEdit(), Text); }
};

TEST_F(SourcePageWindowTest, AHiddenSplitChecksumFileOpensTheCombineListOnItsSet) {
    WriteFile("movie.avi.000");
    const std::string checksums = WriteFile(".movie.avi.md5", SplitTag);
    ASSERT_TRUE(Start({checksums}));
    EXPECT_EQ(Step(), "source");
    EXPECT_EQ(SelectedFiles(), (std::vector<std::string>{"movie.avi"}));
    EXPECT_TRUE(Window->cmdNext->Enabled());
}

TEST_F(SourcePageWindowTest, EnterAppliesExactlyTheTypedText) {
    WriteFile("song.mp2");
    WriteFile("notes.txt");
    ToFilterBox();
    Type("*");
    EXPECT_EQ(Window->cboSourceFilter->currentText().toStdString(), "*"); // nothing completed
    QTest::keyClick(Window->cboSourceFilter->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(SelectedFiles(), (std::vector<std::string>{"notes.txt", "song.mp2"}));
    EXPECT_EQ(Step(), "source"); // Enter went to the filter, not to Next
}

TEST_F(SourcePageWindowTest, LeavingTheBoxAppliesNothing) {
    WriteFile("song.mp2");
    WriteFile("notes.txt");
    ToFilterBox();
    for (const char* typed : {"select all", "*.txt"}) {
        Window->cboSourceFilter->clearEditText();
        Type(typed);
        Window->lvwSource->ItemView()->setFocus();
        EXPECT_TRUE(SelectedFiles().empty()) << typed;
        Window->cboSourceFilter->setFocus();
    }
}

TEST_F(SourcePageWindowTest, AnEntryChosenFromTheListIsApplied) {
    WriteFile("song.mp2");
    WriteFile("notes.txt");
    ToFilterBox();
    Type("*.txt"); // typed, not applied: the choice takes the entry's own text
    Window->cboSourceFilter->showPopup();
    QAbstractItemView* list = Window->cboSourceFilter->view();
    const QModelIndex entry = list->model()->index(6, 0); // "*.MP2"
    list->setCurrentIndex(entry);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(Window->cboSourceFilter->currentText().toStdString(), "*.MP2");
    EXPECT_EQ(SelectedFiles(), (std::vector<std::string>{"song.mp2"}));
}

TEST_F(SourcePageWindowTest, ClosingWithTheFocusInTheBoxCallsNoHandler) {
    WriteFile("song.mp2");
    ToFilterBox();
    Type("Select All"); // an entry's name, which Qt's box would choose as the focus leaves
    Window.reset();     // reaching the half-destroyed window would abort the test
    SUCCEED();
}

} // namespace
} // namespace Sumvale::test
