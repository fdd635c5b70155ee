// A verification in the real window, offscreen: the run with its list and summary, the results
// filter, the results menu with the move list, the report, and the file page's preview.
#include <QAbstractItemModel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QTableView>
#include <QTimer>

#include "sumvale/dialogs/frmCheckComplete.h"
#include "sumvale/dialogs/frmMoveList.h"
#include "sumvale/mainwindow/tests/MainWindowFixture.h"

namespace Sumvale::test {
namespace {

// Each test gets a fresh list of four files and starts the window on it through Start({List}).
// VerifyAndReadSummary then runs the check by pressing the real buttons, and ShownFiles and
// MenuEntry read or drive what the run leaves behind. File dialogs never open: the installed
// service records each request and answers with FileAnswer. A handler for a modal window must be
// registered before the press or trigger that opens it.
class VerificationWindowTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // The service holds a pointer to this fixture, so TearDown has to replace it before the
        // fixture goes. FileAnswer is read when a dialog is asked for, so a test may set it any
        // time before that.
        frmMain::SetFileDialogService([this](const FileDialogRequest& Request) {
            Requests.push_back(Request);
            return FileAnswer;
        });
        // a.txt and b.txt perfect, c.txt corrupt, d.txt missing.
        WriteFile("data/a.txt", "a");
        WriteFile("data/sub/b.txt", "b");
        WriteFile("data/c.txt", "c");
        // c.txt holds "c" but is listed with the same digest as a.txt, which holds "a", so it
        // comes out corrupt. d.txt is listed but never written, so it is missing.
        List = WriteFile("data/my list.md5", "; The test's files\r\n"
                                             "0cc175b9c0f1b6a831c399e269772661  a.txt\r\n"
                                             "92eb5ffee6ae2fec3ad71c777531578f  sub\\b.txt\r\n"
                                             "0cc175b9c0f1b6a831c399e269772661  c.txt\r\n"
                                             "0cc175b9c0f1b6a831c399e269772661  d.txt\r\n");
    }

    void TearDown() override {
        frmMain::SetFileDialogService({});
        MainWindowTest::TearDown();
    }

    // Verifies the list from its file page; the summary's labels as it showed them.
    std::vector<std::string> VerifyAndReadSummary() {
        std::vector<std::string> summary;
        // The run and its modal summary both happen inside the press of Next below, so the handler
        // must be waiting first. The local vector is still alive when the handler fills it.
        WhenModalShows([&summary](QWidget* modal) {
            auto* complete = dynamic_cast<frmCheckComplete*>(modal);
            if (!complete)
                return;
            // Tests compare by position: perfect is entry 0 and the checksum note is entry 5.
            for (QLabel* label :
                 {complete->lblPerfect, complete->lblCorrupt, complete->lblMissing,
                  complete->lblLocked, complete->lblTotal, complete->lblBadChecksum})
                summary.push_back(label->text().toStdString());
            // Closing the summary lets the press of Next return.
            Press(complete->cmdOK);
        });
        Press(Window->cmdNext);
        return summary;
    }

    QAction* MenuEntry(const char* Name) {
        for (QAction* action : Window->mnuContextOpenAction()->actions())
            if (action->objectName() == QLatin1String(Name))
                return action;
        // A fatal ASSERT works only in functions returning void, so the failure is recorded here
        // and null is returned.
        ADD_FAILURE() << Name;
        return nullptr;
    }

    // Rows are counted as the filter shows them: with the perfect filter on, row 1 is sub\b.txt,
    // and with the other one it is d.txt.
    std::vector<std::string> ShownFiles() {
        std::vector<std::string> files;
        for (std::int32_t row = 0; row < Window->ResultCount(); ++row)
            files.push_back(Window->Result(row).File);
        return files;
    }

    std::string List;
    std::vector<FileDialogRequest> Requests;
    std::string FileAnswer;
};

TEST_F(VerificationWindowTest, AChecksumFileNamedWithBytesThatAreNoTextVerifies) {
    // The byte E9 followed by a dot is not valid UTF-8, so the name cannot become text without
    // loss.
    const std::string named =
        WriteFile("data/caf\xe9.md5", "0cc175b9c0f1b6a831c399e269772661  a.txt\r\n");
    ASSERT_TRUE(Start({named}));
    ASSERT_EQ(Step(), "file");
    // The box displays U+FFFD for the odd byte, while Text must still return the original bytes,
    // or the file could not be found again.
    EXPECT_TRUE(Window->txtFile->text().endsWith(QStringLiteral("caf\ufffd.md5")));
    EXPECT_EQ(Window->Text(Controls::txtFile), named);
    EXPECT_TRUE(Window->cmdNext->Enabled());
    const std::vector<std::string> summary = VerifyAndReadSummary();
    ASSERT_FALSE(summary.empty());
    EXPECT_EQ(summary[0], "1 perfect file (1 file was checked).");
}

TEST_F(VerificationWindowTest, TabLeavesTheResultsListAndTheArrowKeysMoveInsideIt) {
    ASSERT_TRUE(Start({List}));
    VerifyAndReadSummary();
    ASSERT_EQ(Step(), "progress");
    QTableView* list = Window->lvwProgress;
    list->setFocus();
    list->setCurrentIndex(list->model()->index(0, 0));
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentIndex().row(), 1);
    QTest::keyClick(list, Qt::Key_Right); // a row is chosen as a whole: Right stays in the list
    EXPECT_EQ(Window->focusWidget(), list);
    // By default a Qt table uses Tab to step between cells, which would trap the keyboard focus in
    // the list.
    QTest::keyClick(list, Qt::Key_Tab);
    EXPECT_NE(Window->focusWidget(), list);
    EXPECT_EQ(list->currentIndex().row(), 1);
}

TEST_F(VerificationWindowTest, VerifiesShowsTheSummaryFiltersMovesAndReports) {
    ASSERT_TRUE(Start({List}));
    ASSERT_EQ(Step(), "file");
    EXPECT_EQ(Window->lblFileNote->text().toStdString(),
              "Total of 4 file(s) referenced in the MD5 file.");
    EXPECT_EQ(Window->txtFileComment->toPlainText().toStdString(), "The test's files");

    // 2 perfect, 1 corrupt, 1 missing and 0 locked add up to the total of 4, so a missing file
    // counts there too.
    EXPECT_EQ(VerifyAndReadSummary(),
              (std::vector<std::string>{"2 perfect files (2 files were checked).",
                                        "1 corrupt file.", "1 missing file.", "0 locked files.",
                                        "A total of 4 files were checked.",
                                        "Note: MD5 file contains no errors."}));
    EXPECT_EQ(Step(), "progress");
    EXPECT_EQ(StepCaption(), "Complete.");
    EXPECT_TRUE(Window->cmdBack->Enabled());
    EXPECT_TRUE(Window->btnAction->Enabled());
    EXPECT_TRUE(Window->cboProgressFilter->isEnabled());
    // The list view shows the rows that the run's arrays hold.
    QAbstractItemModel* model = Window->lvwProgress->model();
    ASSERT_EQ(model->rowCount(), 4);
    EXPECT_EQ(model->index(1, 0).data().toString().toStdString(), "sub\\b.txt");
    EXPECT_EQ(model->index(2, 1).data().toString().toStdString(), "Corrupt");
    EXPECT_EQ(model->index(2, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    EXPECT_TRUE(model->index(2, 1).data(Qt::FontRole).value<QFont>().bold());
    // d.txt is missing, so its size cell is blank and not "0".
    EXPECT_EQ(model->index(3, 2).data().toString().toStdString(), "");
    EXPECT_FALSE(model->index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString().toStdString(), "Size (Bytes)");

    // The filter, as the user picks its entries.
    Window->cboProgressFilter->setCurrentIndex(1);
    // Qt emits activated only for a choice made by the user, so setCurrentIndex alone would not
    // send it.
    emit Window->cboProgressFilter->activated(1);
    EXPECT_EQ(ShownFiles(), (std::vector<std::string>{"c.txt", "d.txt"}));
    Window->cboProgressFilter->setCurrentIndex(2);
    emit Window->cboProgressFilter->activated(2);
    EXPECT_EQ(ShownFiles(), (std::vector<std::string>{"a.txt", "sub\\b.txt"}));

    // Move Perfect, with b.txt unchecked in the move list.
    std::string caption;
    WhenModalShows([&caption](QWidget* modal) {
        auto* list = dynamic_cast<frmMoveList*>(modal);
        ASSERT_NE(list, nullptr);
        caption = list->windowTitle().toStdString();
        // The perfect files are listed in row order, so item 1 is sub\b.txt.
        list->lstItems->item(1)->setCheckState(Qt::Unchecked);
        Press(list->btnOK);
    });
    Folders.SetFolder(PathOf("backup"));
    std::filesystem::create_directories(PathOf("backup"));
    MenuEntry("mnuContextOpenActionMovePerfect")->trigger();
    EXPECT_EQ(caption, "Move Perfect Files");
    EXPECT_TRUE(std::filesystem::exists(PathOf("backup/a.txt")));
    EXPECT_TRUE(std::filesystem::exists(PathOf("data/sub/b.txt")));
    EXPECT_EQ(Window->Result(0).Status, "Moved");
    // a.txt now reads "Moved", yet it keeps its place among the perfect files.
    EXPECT_EQ(ShownFiles(), (std::vector<std::string>{"a.txt", "sub\\b.txt"})); // still filtered

    // The report, and the save dialog's settings stay its own.
    FileAnswer = PathOf("report.log");
    MenuEntry("mnuContextOpenActionSaveReport")->trigger();
    const std::string report = ReadWholeFile(PathOf("report.log"));
    EXPECT_NE(report.find("File: \"my list.md5\"\r\n"), std::string::npos);
    EXPECT_NE(report.find("\"a.txt\" (Moved)\r\n"), std::string::npos);
    ASSERT_FALSE(Requests.empty());
    EXPECT_EQ(Requests.back().DefaultExtension, ".log");
    // Two steps back lead from the results over the file page to the action page, where Create can
    // be chosen.
    Press(Window->cmdBack);
    Press(Window->cmdBack);
    Window->optActionCreate->click();
    Press(Window->cmdNext);
    ASSERT_TRUE(Window->SetSourceFolder(PathOf("data")));
    Window->SetSourceItemSelected(0, true);
    Press(Window->cmdNext);
    Press(Window->cmdFileBrowse);
    EXPECT_EQ(Requests.back().Title, "Save MD5");
    // The report asked for ".log"; that extension must not carry over into this request.
    EXPECT_EQ(Requests.back().DefaultExtension, "");
}

TEST_F(VerificationWindowTest, TheBarsStandFullWhenTheSummaryShows) {
    // The size is 196613 bytes, five past a multiple of 65536, so the last piece is a short one.
    WriteFile("data/big.bin", std::string(3 * 65536 + 5, 'x'));
    WriteFile("data/big.md5", "489f1872b111f986f6992a3511aedbf7  big.bin\r\n");
    ASSERT_TRUE(Start({PathOf("data/big.md5")}));
    std::vector<int> bars;
    WhenModalShows([&](QWidget* modal) {
        // The bars are read before OK is pressed, while the summary is still open. If no summary
        // came, the vector would stay empty and the comparison would fail.
        bars = {Window->pbrProgressCurrent->value(), Window->pbrProgressAll->value()};
        auto* complete = dynamic_cast<frmCheckComplete*>(modal);
        ASSERT_NE(complete, nullptr);
        Press(complete->cmdOK);
    });
    Press(Window->cmdNext);
    EXPECT_EQ(bars, (std::vector<int>{100, 100}));
}

TEST_F(VerificationWindowTest, CloseDuringTheRunCancelsItWithoutASummary) {
    ASSERT_TRUE(Start({List}));
    // The press waits in the event queue for the run's first message pass.
    QTimer::singleShot(0, Window.get(), [this] { Press(Window->cmdClose); });
    Press(Window->cmdNext);
    // The three files on disk end at 6, shown as "Cancelled", while the absent d.txt has 3 even in
    // a cancelled run.
    EXPECT_EQ(Window->State().malngStatus, (std::vector<std::int32_t>{6, 6, 6, 3}));
    EXPECT_EQ(Window->Result(0).Status, "Cancelled");
    // Close pressed during a run only stops the run; the window stays open and is no longer busy.
    EXPECT_TRUE(Window->isVisible());
    EXPECT_EQ(Window->cmdClose->Caption(), "Close");
    EXPECT_FALSE(Window->State().Busy);
}

TEST_F(VerificationWindowTest, ResultsMenuPopsUpBelowTheActionButton) {
    ASSERT_TRUE(Start({List}));
    VerifyAndReadSummary();
    Press(Window->btnAction);
    QMenu* menu = Window->mnuContextOpenAction();
    EXPECT_TRUE(menu->isVisible());
    // The point (0, height) in the button's own coordinates is its bottom left corner, where the
    // menu's top left corner must lie on the screen.
    EXPECT_EQ(menu->pos(), Window->btnAction->mapToGlobal(QPoint(0, Window->btnAction->height())));
    std::vector<std::string> captions;
    for (QAction* action : menu->actions())
        captions.push_back(action->isSeparator() ? "-" : action->text().toStdString());
    EXPECT_EQ(captions, (std::vector<std::string>{"To The &Tray", "M&inimize On Close", "-",
                                                  "Move &Perfect...", "-", "Move &Corrupt...",
                                                  "Delete C&orrupt...", "-", "Save &Report..."}));
    menu->hide();
    MenuEntry("mnuContextOpenActionMinimizeOnClose")->trigger();
    EXPECT_TRUE(Window->MinimizeOnClose());
}

} // namespace
} // namespace Sumvale::test
