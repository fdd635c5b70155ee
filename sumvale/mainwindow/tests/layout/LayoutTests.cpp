// Every form of the program and every page of the main window, in each state its texts can
// take, in the faces that the set-up installs: no caption, label, check box, list entry or
// status text is cut. CTest runs these at scale 1, with QT_FONT_DPI=120 and with
// QT_SCALE_FACTOR=1.5.
#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTableView>
#include <QTreeView>

#include "about/AboutBox.h"
#include "filesystem/FileAccess.h"
#include "interface/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/FolderBrowser.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/ListView.h"
#include "sumvale/dialogs/frmAbout.h"
#include "sumvale/dialogs/frmCheckComplete.h"
#include "sumvale/dialogs/frmCompatibleWithNote.h"
#include "sumvale/dialogs/frmConfiguration.h"
#include "sumvale/dialogs/frmInformation.h"
#include "sumvale/dialogs/frmMoveList.h"
#include "sumvale/dialogs/frmSaveAs.h"
#include "sumvale/mainwindow/runs/verification/FileCheckStatus.h"
#include "sumvale/mainwindow/tests/MainWindowFixture.h"
#include "sumvale/mainwindow/tests/layout/TextRoom.h"
#include "sumvale/model/checksums/MD5ListItems.h"
#include "sumvale/model/program/ProgramFiles.h"

namespace Sumvale::test {
namespace {

// The user's own names: files, folders and drives, which their lists shorten when they must.
const std::set<std::string> UserContent = {"drvSource", "dirSource", "lvwSource", "lstItems"};

// A folder whose path runs over three lines of the file page's note.
const std::string LongFolder = "photographs of the long summer holiday by the sea in the north/"
                               "the second week with the whole family and the neighbours/"
                               "pictures taken with the old camera";

// Status texts of the Create, Create Tree, Split and Combine runs, which they write row by row.
const char* const RunStatusTexts[] = {"Not Started",
                                      "Processing...",
                                      "Complete",
                                      "Ignored",
                                      "MD5 Failed",
                                      "Failed",
                                      "BAT Failed",
                                      "Skipped",
                                      "Splitting...",
                                      "Combining...",
                                      "Cancelled",
                                      "Checking...",
                                      "Locked",
                                      "Invalid .MD5 File Checksum",
                                      "Invalid MD5 File Checksum"};

class LayoutTest : public MainWindowTest {
protected:
    static void SetUpTestSuite() { platform::ui::InstallDesignFontSubstitutes(); }

    void TearDown() override {
        QvFileSystem::testhooks::ClearOpenFaults();
        MainWindowTest::TearDown();
    }

    // Every text of the window can be read; the window is drawn as it would be first.
    static void ExpectReadable(QWidget* Form, const std::string& State,
                               const std::set<std::string>& Names = UserContent) {
        QApplication::processEvents();
        Form->grab();
        QApplication::processEvents();
        const std::vector<CutText> cut = CutTexts(Form, Names);
        EXPECT_TRUE(cut.empty()) << State << ":\n" << Describe(cut);
        // The self-drawn controls draw in the screen's pixels, as sharp as the rest.
        for (QWidget* child : Form->findChildren<QWidget*>()) {
            const auto* control = dynamic_cast<const platform::ui::Control*>(child);
            if (control && control->isVisibleTo(Form)) {
                EXPECT_EQ(control->Canvas().devicePixelRatio(), control->devicePixelRatioF())
                    << State << ": " << control->objectName().toStdString();
            }
        }
        // Pictures are drawn for the screen's pixels too, not enlarged pixel by pixel; only the
        // program's own icon (in the about boxes and a few dialogs) is a bitmap shown as it is.
        static const std::set<QString> BitmapIcons = {"imgIcon", "imgSumvale", ""};
        for (QLabel* label : Form->findChildren<QLabel*>()) {
            const QPixmap picture = label->pixmap();
            if (!picture.isNull() && label->isVisibleTo(Form) &&
                !BitmapIcons.count(label->objectName())) {
                EXPECT_EQ(picture.devicePixelRatio(), label->devicePixelRatioF())
                    << State << ": " << label->objectName().toStdString();
            }
        }
        SaveShot(Form, State);
    }

    // The picture of the region of the view's row and column, as the screen shows it.
    static QImage CellPicture(QAbstractItemView* View, int Row, int Column = 0) {
        const QModelIndex index = View->model()->index(Row, Column);
        return View->viewport()->grab(View->visualRect(index)).toImage();
    }

    // With QV_LAYOUT_SHOTS naming a folder, a picture of each state goes there.
    static void SaveShot(QWidget* Form, const std::string& State) {
        const QByteArray folder = qgetenv("QV_LAYOUT_SHOTS");
        if (!folder.isEmpty())
            Form->grab().save(QString::fromUtf8(folder) + "/" + QString::fromStdString(State) +
                              ".png");
    }

    // Chooses the action on the action page and walks on to the step.
    void WalkTo(QRadioButton* Option, const std::string& Wanted) {
        Window->ActivateStep("action");
        Option->click();
        while (Step() != Wanted) {
            if (Step() == "source" && SelectedFiles().empty())
                Window->SetSourceItemSelected(0, true);
            Press(Window->cmdNext);
        }
    }

    void StartIn(const std::string& Folder) {
        ASSERT_TRUE(Start());
        ASSERT_TRUE(Window->SetSourceFolder(Folder));
    }
};

TEST_F(LayoutTest, ActionPageWithEveryChoice) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Window->cmdConfiguration->isVisibleTo(Window.get())) << "QvCleanup beside the test";
    ExpectReadable(Window.get(), "action");
    for (QRadioButton* option :
         {Window->optActionCreate, Window->optActionCreateTree, Window->optActionOpen,
          Window->optActionSplit, Window->optActionCombine, Window->optActionAbout}) {
        option->click();
        ExpectReadable(Window.get(), "action-" + option->objectName().toStdString());
    }
}

TEST_F(LayoutTest, SourceAndTreePagesOfEveryAction) {
    WriteFile("song one.mp3");
    WriteFile("song two.mp3");
    WriteFile("movie.avi.md5", "; File that was split by Sumvale: movie.avi\r\n"
                               "d41d8cd98f00b204e9800998ecf8427e *movie.avi.000\r\n");
    StartIn(mFolder);
    for (auto [option, name] : {std::pair{Window->optActionCreate, "source-create"},
                                std::pair{Window->optActionSplit, "source-split"},
                                std::pair{Window->optActionCombine, "source-combine"}}) {
        WalkTo(option, "source");
        ExpectReadable(Window.get(), name);
    }
    WalkTo(Window->optActionCreateTree, "sourcetree");
    Window->chkSourceTreeExclude->click();
    ExpectReadable(Window.get(), "sourcetree");
}

TEST_F(LayoutTest, FilePageOfEveryActionWithALongPath) {
    const std::string folder = PathOf(LongFolder);
    std::filesystem::create_directories(folder);
    WriteFile(LongFolder + "/beach.jpg");
    WriteFile(LongFolder + "/list.md5", "d41d8cd98f00b204e9800998ecf8427e *beach.jpg\r\n");
    StartIn(folder);

    WalkTo(Window->optActionCreate, "file");
    ExpectReadable(Window.get(), "file-create");
    Window->txtFileComment->setPlainText(QStringLiteral("Our pictures"));
    ExpectReadable(Window.get(), "file-create-comment");
    Window->cboCompatibleWith->setCurrentIndex(5); // GPG: the options greyed
    ExpectReadable(Window.get(), "file-create-gpg");

    WalkTo(Window->optActionCreateTree, "sourcetree");
    Window->txtSourceTreeFolder->setText(QString::fromStdString(folder));
    Press(Window->cmdNext);
    ExpectReadable(Window.get(), "file-createtree");

    WalkTo(Window->optActionOpen, "file");
    Window->txtFile->setText(QString::fromStdString(folder + "/list.md5"));
    ExpectReadable(Window.get(), "file-open");

    WalkTo(Window->optActionSplit, "file");
    ExpectReadable(Window.get(), "file-split");
    WalkTo(Window->optActionCombine, "file");
    ExpectReadable(Window.get(), "file-combine");
}

TEST_F(LayoutTest, SplitSettingsPageWithEveryReadBack) {
    WriteFile("holiday video.avi");
    WriteFile("second video.avi");
    StartIn(mFolder);
    WalkTo(Window->optActionSplit, "file");
    std::filesystem::create_directories(PathOf("Split Files"));
    Press(Window->cmdNext);
    ASSERT_EQ(Step(), "splitsettings");
    for (const char* size : {"15 MB", "2 GB", "1,457,664 Bytes", "abc"}) {
        Window->cboSplitSettingsSize->setEditText(QString::fromUtf8(size));
        ExpectReadable(Window.get(), std::string("splitsettings-") + size);
    }
    Window->optSplitSettingsPieces->click();
    ExpectReadable(Window.get(), "splitsettings-pieces");
    Press(Window->cmdBack);
    Press(Window->cmdBack);
    Window->SetSourceItemSelected(1, true); // two files: the prefix locked
    Press(Window->cmdNext);
    Press(Window->cmdNext);
    ExpectReadable(Window.get(), "splitsettings-two");
}

class VerificationLayoutTest : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        WriteFile("a.txt", "a");
        WriteFile("b.txt", "a");
        WriteFile("c.txt", "c");
        WriteFile("e.txt", "a");
        List = WriteFile("list.md5", "0cc175b9c0f1b6a831c399e269772661  a.txt\r\n"
                                     "0cc175b9c0f1b6a831c399e269772661  b.txt\r\n"
                                     "0cc175b9c0f1b6a831c399e269772661  c.txt\r\n"
                                     "0cc175b9c0f1b6a831c399e269772661  d.txt\r\n"
                                     "0cc175b9c0f1b6a831c399e269772661  e.txt\r\n"
                                     "not a checksum line\r\n"
                                     "0cc175b9c0f1b6a831c399e26977266100112233  a.txt\r\n");
        QvFileSystem::testhooks::FailOpenOf(PathOf("e.txt"));
    }

    // Verifies the list; the summary is read while it shows.
    void Verify() {
        ASSERT_TRUE(Start({List}));
        WhenModalShows([](QWidget* Modal) {
            ExpectReadable(Modal, "summary");
            Modal->close();
        });
        Press(Window->cmdNext);
        ASSERT_EQ(StepCaption(), "Complete.");
    }

    QAction* MenuEntry(const char* Name) {
        for (QAction* action : Window->mnuContextOpenAction()->actions())
            if (action->objectName() == QLatin1String(Name))
                return action;
        ADD_FAILURE() << Name;
        return nullptr;
    }

    std::string List;
};

TEST_F(VerificationLayoutTest, ResultsWithEveryStatusAndEveryFilterEntry) {
    Verify();
    ExpectReadable(Window.get(), "progress-open");
    for (int entry = 0; entry < Window->cboProgressFilter->count(); ++entry) {
        Window->cboProgressFilter->setCurrentIndex(entry);
        Window->cboProgressFilter_Click();
        ExpectReadable(Window.get(), "progress-filter-" + std::to_string(entry));
    }
    // The move list of each operation, as the results menu opens it.
    for (const char* entry : {"mnuContextOpenActionMovePerfect", "mnuContextOpenActionMoveCorrupt",
                              "mnuContextOpenActionDeleteCorrupt"}) {
        WhenModalShows([entry](QWidget* Modal) {
            ExpectReadable(Modal, entry);
            Modal->close();
        });
        MenuEntry(entry)->trigger();
    }
}

TEST_F(LayoutTest, ResultsListHoldsEveryStatusText) {
    ASSERT_TRUE(Start());
    std::vector<std::string> texts(std::begin(RunStatusTexts), std::end(RunStatusTexts));
    for (std::int32_t status : {1, 2, 3, 4, 5, 6, 20, 101, 102, 103, 0})
        texts.push_back(GetStatusName(status));
    MD5ListItems list;
    for (std::int32_t state = 0; state < 12; ++state) {
        list.SetState(state);
        texts.push_back(list.StateText());
    }
    std::int32_t row = 0;
    for (const std::string& text : texts) {
        // The first row's file is worked on: its name is bold too.
        Window->SetResultRow(row, {"file " + std::to_string(row) + ".bin", text, "1,234,567,890",
                                   "general", 0xFF, true, row == 0});
        ++row;
    }
    // The progress page as a run leaves it; the list keeps the rows set on it.
    Window->picAction->hide();
    Window->picProgress->show();
    for (std::int32_t shown = 0; shown < row + 7; shown += 8) {
        Window->ShowResult(std::min(shown, row - 1));
        ExpectReadable(Window.get(), "progress-statuses-" + std::to_string(shown));
    }
}

// Long names that share their start (files of one folder) are shortened in their middle, so
// each row still shows how it differs from the others, bold or not, and the whole name is the
// row's tooltip.
TEST_F(LayoutTest, LongNamesAreShortenedWhereTheRowsDiffer) {
    const std::string folder = "the second week with the whole family and the neighbours";
    const std::string start =
        "photographs of the long summer holiday by the sea in the north, " + folder + ", ";
    const std::vector<std::string> names = {start + "picture 0001.jpg", start + "picture 0002.jpg"};
    // Too long for either list: the test is about names that must be shortened.
    const auto tooLong = [&](QAbstractItemView* View) {
        return View->fontMetrics().horizontalAdvance(QString::fromStdString(names[0])) >
               View->visualRect(View->model()->index(0, 0)).width();
    };
    std::filesystem::create_directories(PathOf(folder));
    for (const std::string& name : names)
        WriteFile(folder + "/" + name);
    StartIn(PathOf(folder));
    WalkTo(Window->optActionCreate, "source");
    QAbstractItemView* source = Window->lvwSource->ItemView();
    ExpectReadable(Window.get(), "source-long-names");
    ASSERT_EQ(source->model()->rowCount(), 2);
    EXPECT_TRUE(tooLong(source));
    EXPECT_NE(CellPicture(source, 0), CellPicture(source, 1)) << "the list of files";
    for (int row = 0; row < 2; ++row)
        EXPECT_EQ(source->model()->index(row, 0).data(Qt::ToolTipRole).toString().toStdString(),
                  names[static_cast<std::size_t>(row)]);
    const QListWidgetItem* current = Window->dirSource->currentItem();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->toolTip().toStdString(), PathOf(folder));

    // The results list, its names plain and then bold (worked on), as a run shows them.
    Window->picAction->hide();
    Window->picSource->hide();
    Window->picProgress->show();
    for (bool bold : {false, true}) {
        Window->ClearResults();
        for (std::int32_t row = 0; row < 2; ++row)
            Window->SetResultRow(row, {folder + "/" + names[static_cast<std::size_t>(row)],
                                       "Processing...", "1,234", "general", 0, true, bold});
        Window->ShowResult(0);
        ExpectReadable(Window.get(), bold ? "results-long-names-bold" : "results-long-names");
        EXPECT_TRUE(tooLong(Window->lvwProgress));
        EXPECT_NE(CellPicture(Window->lvwProgress, 0), CellPicture(Window->lvwProgress, 1))
            << "bold: " << bold;
        const QModelIndex name = Window->lvwProgress->model()->index(1, 0);
        EXPECT_EQ(name.data(Qt::ToolTipRole).toString().toStdString(), folder + "/" + names[1]);
        EXPECT_EQ(name.data(Qt::FontRole).value<QFont>().bold(), bold);
    }
}

// The status icons of the results list are drawn for the screen's pixels: on a scaled screen
// each is sharper than its 16-pixel picture enlarged pixel by pixel.
TEST_F(LayoutTest, StatusIconsAreDrawnForTheScreensPixels) {
    ASSERT_TRUE(Start());
    const qreal ratio = Window->devicePixelRatioF();
    std::int32_t row = 0;
    for (const char* key : {"general", "corrupt", "missing", "locked", "perfect", "perfectall"})
        Window->SetResultRow(row++, {key, "Complete", "1", key, 0, true, false});
    for (std::int32_t shown = 0; shown < row; ++shown) {
        SCOPED_TRACE(Window->Result(shown).IconKey);
        const QIcon icon =
            Window->lvwProgress->model()->index(shown, 0).data(Qt::DecorationRole).value<QIcon>();
        ASSERT_FALSE(icon.isNull());
        const QImage sharp = icon.pixmap(QSize(16, 16), ratio).toImage();
        EXPECT_EQ(sharp.size(), QSize(qRound(16 * ratio), qRound(16 * ratio)));
        EXPECT_EQ(sharp.devicePixelRatio(), ratio);
        if (ratio != 1.0) {
            const QImage enlarged =
                icon.pixmap(QSize(16, 16), 1.0)
                    .toImage()
                    .scaled(sharp.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
            EXPECT_NE(sharp.convertToFormat(QImage::Format_ARGB32),
                      enlarged.convertToFormat(QImage::Format_ARGB32));
        }
    }
    Window->picAction->hide();
    Window->picProgress->show();
    ExpectReadable(Window.get(), "results-icons");
}

// Qt's own file dialogs: the folder browser of Jump opens on the folder the page shows, and it
// and the open dialog of the file page are big enough to read their listing's columns.
TEST_F(LayoutTest, FileDialogsOpenReadable) {
    const std::set<std::string> paths = {"lookInCombo", "sidebar"};
    std::filesystem::create_directories(PathOf("pictures"));
    WriteFile("pictures/list.md5");
    StartIn(PathOf("pictures"));
    platform::ui::SetFolderBrowserService({});
    WalkTo(Window->optActionCreate, "source");
    std::string opened;
    WhenModalShows([&](QWidget* Modal) {
        auto* dialog = qobject_cast<QFileDialog*>(Modal);
        ASSERT_NE(dialog, nullptr);
        opened = QFile::encodeName(dialog->directory().absolutePath()).toStdString();
        ExpectReadable(dialog, "jump", paths);
        dialog->reject();
    });
    Press(Window->cmdJump);
    EXPECT_EQ(opened, PathOf("pictures"));

    WalkTo(Window->optActionOpen, "file");
    WhenModalShows([&](QWidget* Modal) {
        ExpectReadable(Modal, "open", paths);
        static_cast<QDialog*>(Modal)->reject();
    });
    Press(Window->cmdFileBrowse);
}

TEST_F(LayoutTest, SummaryWithEveryCount) {
    ASSERT_TRUE(Start());
    const std::int32_t counts[][6] = {{0, 0, 0, 0, 0, 0},
                                      {1, 0, 1, 1, 1, 1},
                                      {3456789, 0, 3456789, 3456789, 3456789, 3456789},
                                      {3456789, 3456788, 0, 0, 0, 0}};
    for (const auto& count : counts) {
        frmCheckComplete summary;
        summary.SetCounts({count[0], count[1], count[2], count[3], count[4], count[5]});
        summary.show();
        ExpectReadable(&summary,
                       "summary-" + std::to_string(count[0]) + "-" + std::to_string(count[2]));
    }
}

TEST_F(LayoutTest, EveryDialog) {
    ASSERT_TRUE(Start());
    frmSaveAs saveName;
    saveName.SetPrompt("Save referenced file(s) in \"holiday video.md5\" as:");
    saveName.SetNote("\"holiday video.md5\" doesn't contain the name of the file that was "
                     "originally split.\r\n\r\nSumvale places a special tag in split related MD5 "
                     "files. This tag is used to recall the name of the file that was split. "
                     "This tag cannot be found in the MD5 file mentioned. Please provide a name "
                     "to save the split files as.");
    saveName.SetSaveName("holiday video");
    saveName.show();
    ExpectReadable(&saveName, "savename");

    frmConfiguration configuration(ProgramFolder());
    configuration.show();
    // The context-menu switch in each of its captions.
    for (const char* caption : {"Enable Context &Menus...", "Disable Context &Menus...",
                                "Enable &Context Menus", "Disable &Context Menus"}) {
        configuration.cmdContextMenus->SetCaption(caption);
        ExpectReadable(&configuration, std::string("configuration-") + caption);
    }

    frmCompatibleWithNote note;
    note.show();
    ExpectReadable(&note, "compatiblewithnote");

    frmInformation information;
    information.show();
    ExpectReadable(&information, "information");

    frmAbout about;
    about.show();
    ExpectReadable(&about, "about");

    about::AboutInfo info;
    info.Title = "Sumvale File System";
    info.CompanyName = "Quorvane";
    info.Major = 1;
    info.Minor = 4;
    info.Homepage = "https://www.example.org/sumvale";
    info.SupportAddress = "support@example.org";
    about::frmAbout component(info);
    component.show();
    ExpectReadable(&component, "component-about");
}

} // namespace
} // namespace Sumvale::test
